// AudioSystem: picks the output and refreshes the gain of playing spatial sources once per frame.
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/null/null_audio_backend.h"
#include "platform/audio/sdl/sdl_audio_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"

namespace Platform {

AudioSystem::AudioSystem(AudioBackendKind kind) : EngineSystem(FrameStage::Audio) {
    if (kind == AudioBackendKind::Sdl) {
        std::string error;
        _backend = CreateSdlAudioBackend(&error);
        if (!_backend)
            Log::Warning("Audio: the sound device could not be opened (" + error + "); playing silently");
    }
    if (!_backend) _backend = std::make_unique<NullAudioBackend>();
    _sources.reserve(128);
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : EngineSystem(FrameStage::Audio), _backend(std::move(backend)) {
    if (!_backend) _backend = std::make_unique<NullAudioBackend>();
    _sources.reserve(128);
}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : _sources) s->_registered = false;
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Register(AudioSource& source) {
    if (source._registered) return;
    source._registered = true;
    _sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    if (!source._registered) return;
    source._registered = false;
    std::erase(_sources, &source);
}

Vector3 AudioSystem::ListenerPosition() const {
    return _listener ? _listener->GetNode().Position() : Vector3(0.0f);
}

void AudioSystem::OnAnimate(float, float) {
    // Only spatial sources change gain without being told: they move, or the listener does.
    for (AudioSource* s : _sources)
        if (s->_spatialBlend > 0 && s->_voice.Valid()) s->RefreshGain();
}

}  // namespace Platform
