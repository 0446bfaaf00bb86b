// AudioStreamManager: the plain (non-positional) stream template, its pool and the builders over it.
#include "tessel/audio/audio_stream_manager.h"

#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/template.h"
#include "tessel/service_instance.h"

namespace Tessel {
namespace {

// Re-run for every pooled copy, so each copy's source gets the same settings.
AudioStream* BuildStream(Platform::Node& root) {
    // The source must exist before the stream, which is added to the source's node and keeps a
    // reference to it.
    auto* source = root.AddComponent<Platform::AudioSource>();
    source->SetSpatialBlend(0);
    source->SetMaxDistance(std::numeric_limits<float>::max());
    source->SetMinDistance(std::numeric_limits<float>::lowest());
    return AudioStream::CreateFromSource(source);
}

}  // namespace

AudioStreamManager* AudioStreamManager::_instance = nullptr;

void AudioStreamManager::Awake() {
    // A duplicate stops here, before it could build a second template and pool.
    if (!ClaimServiceInstance(*this, _instance, DuplicateRemoval::Destroy)) return;
    Init();
}

void AudioStreamManager::OnDestroy() {
    ReleaseServiceInstance(*this, _instance);
}

void AudioStreamManager::Init() {
    const Platform::Template<AudioStream> streamTemplate{"AudioStreamTemplate", BuildStream};
    AudioStream* templateStream = Platform::Instantiate(streamTemplate);
    Platform::Node& templateNode = templateStream->GetNode();
    Pool* pool = Pool::Create(&templateNode, kInitialStreams, "Pool_AudioStreams");
    _audioStreamPool = pool;
    // Both nodes are kept across scene loads: the streams come from the pool, and the pool makes
    // its copies from the template.
    Platform::DontDestroyOnLoad(pool->GetNode());
    Platform::DontDestroyOnLoad(templateNode);
}

AudioStream::Builder AudioStreamManager::GetStreamBuilder() {
    Pool* pool = _audioStreamPool.Get();
    AudioStream* stream = pool ? pool->Get<AudioStream>() : nullptr;
    // Must precede the callback below, since building resets the stream and would clear it. An
    // empty pool reference gives an empty builder.
    AudioStream::Builder builder(static_cast<IAudioStream*>(stream));
    if (stream) {
        Platform::Ref<Pool> poolRef = pool;
        Platform::Ref<Platform::Node> node = &stream->GetNode();
        // Added before the caller can add any, so the return to the pool runs first. It captures
        // references to pool and node, not the manager, and skips the return if the pool is gone.
        stream->SetOnComplete([poolRef, node] {
            if (Pool* p = poolRef.Get()) p->Return(node.Get());
        });
    }
    return builder;
}

}  // namespace Tessel
