// AudioSystem: holds the output and refreshes the gain of playing spatial sources once per frame.
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/null/null_audio_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"

namespace Platform {

AudioSystem::AudioSystem() : AudioSystem(nullptr) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend)) {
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
