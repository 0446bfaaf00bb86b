// AudioStreamExtensions: reach the concrete stream behind the interface, or report that there is none.
#include "tessel/audio/audio_stream_extensions.h"

#include "platform/engine/assert.h"
#include "platform/engine/log.h"

namespace Tessel {
namespace {

// Null is an expected case and only logs a warning, while a stream of another type breaks the
// assertion. Callers must still test the result.
AudioStream* Concrete(IAudioStream* stream) {
    if (!stream) {
        Platform::Log::Warning("Stream not found.");
        return nullptr;
    }
    auto* concrete = dynamic_cast<AudioStream*>(stream);
    PLATFORM_ASSERT(concrete, "every stream of this framework is an AudioStream");
    return concrete;
}

}  // namespace

IAudioStream* AudioStreamExtensions::SetID(IAudioStream* stream, std::string id) {
    if (AudioStream* s = Concrete(stream)) s->SetID(std::move(id));
    // Hands back the pointer it was given, even null, so a chain goes on and each further step
    // logs again.
    return stream;
}

IAudioStream* AudioStreamExtensions::SetOnComplete(IAudioStream* stream, AudioStream::Callback callback) {
    if (AudioStream* s = Concrete(stream)) s->SetOnComplete(std::move(callback));
    return stream;
}

IAudioStream* AudioStreamExtensions::SetOverrideGroupFlags(IAudioStream* stream, OverrideSettingsFlag flags) {
    if (AudioStream* s = Concrete(stream)) s->SetOverrideGroupFlags(flags);
    return stream;
}

void AudioStreamExtensions::Stop(IAudioStream* stream) {
    // Completion callbacks run inside this call, so a pooled stream may already be back in its
    // pool when it returns.
    if (AudioStream* s = Concrete(stream)) s->Stop();
}

}  // namespace Tessel
