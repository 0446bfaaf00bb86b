// AudioSystem: holds the output and refreshes the gain of playing spatial sources once per frame.
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/null/null_audio_backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"

namespace Platform {

// Keeps plain pointers to the registered sources and has them refresh their gains as things
// change. The duck level climbs towards 1 on held frames and falls back to 0 on animated ones, and
// each move refreshes the valid voices of sources with a held share. Holding the game pauses the
// other active voices and keeps their handles, so release resumes just those. The list owns no
// source, so a source must be unregistered before it is destroyed.
AudioSystem::AudioSystem() : AudioSystem(nullptr) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : EngineSystem(FrameStage::Audio), _backend(std::move(backend)), _hasOutput(_backend != nullptr) {
    // _hasOutput is already set from the member as given, so it stays false when the null output
    // steps in here.
    if (!_backend) _backend = std::make_unique<NullAudioBackend>();
    _sources.reserve(128);
    _heldVoices.reserve(128);
}

AudioSystem::~AudioSystem() {
    // A source may outlive this system; with its flag left set, a later system's Register would
    // skip it.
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

void AudioSystem::OnAnimate(float, float unscaledDeltaTime) {
    if (_heldDuck > 0) MoveDuck(0.0f, unscaledDeltaTime);
    // Only spatial sources change gain without being told: they move, or the listener does.
    for (AudioSource* s : _sources)
        if (s->_spatialBlend > 0 && s->_voice.Valid()) s->RefreshGain();
}

void AudioSystem::OnHeldFrame(float realDeltaTime) {
    if (_heldDuck < 1) MoveDuck(1.0f, realDeltaTime);
}

void AudioSystem::MoveDuck(float towards, float seconds) {
    // The full way takes kDuckSeconds: a 0.1 s frame moves the level by 0.25, so four such held
    // frames take it from 0 to 1. Negative time counts as zero.
    const float step = std::max(0.0f, seconds) / kDuckSeconds;
    _heldDuck =
        towards > _heldDuck ? std::min(towards, _heldDuck + step) : std::max(towards, _heldDuck - step);
    for (AudioSource* s : _sources)
        if (s->_heldShare > 0 && s->_voice.Valid()) s->RefreshGain();
}

void AudioSystem::OnGameHeld(bool held) {
    if (held) {
        _heldVoices.clear();
        for (AudioSource* s : _sources) {
            // A source paused on its own account is left out, or the release would start it again.
            if (s->_heldShare > 0 || s->_paused || !s->_voice.Valid() || !_backend->IsActive(s->_voice))
                continue;
            _backend->Pause(s->_voice);
            _heldVoices.push_back(s->_voice);
        }
        return;
    }
    // A voice stopped meanwhile has a stale handle, which the output ignores.
    for (const VoiceHandle& voice : _heldVoices) _backend->Resume(voice);
    _heldVoices.clear();
}

}  // namespace Platform
