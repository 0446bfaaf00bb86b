// AudioSource: voices on the audio system's output; gain from volume, mute and distance to the listener.
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"

namespace Platform {

// Setting the same clip again lets it play on. A different one stops the voice and waits for Play.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // Finiteness is tested first because clamp would let NaN through to the output.
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    RefreshGain();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    RefreshGain();
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::isfinite(blend) ? std::clamp(blend, 0.0f, 1.0f) : 0.0f;
    RefreshGain();
}

void AudioSource::SetPan(float pan) {
    // Pan is not part of the gain, so it goes to the voice directly; without a voice it is kept
    // for the next Play.
    _pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    AudioSystem* system = AudioSystem::Current();
    if (system && _voice.Valid()) system->Backend().SetPan(_voice, _pan);
}

void AudioSource::SetHeldShare(float share) {
    _heldShare = std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
    RefreshGain();
}

float AudioSource::EffectiveGain() const {
    if (_mute) return 0;
    const AudioSystem* system = AudioSystem::Current();
    // A share of 0 leaves the source out of ducking altogether. Otherwise the share is what
    // remains at full duck: share 0.25 with HeldDuck 0.5 gives 1 - 0.75 * 0.5 = 0.625.
    const float duck = system && _heldShare > 0 ? 1.0f - (1.0f - _heldShare) * system->HeldDuck() : 1.0f;
    float distanceGain = 1;
    if (_spatialBlend > 0) {
        const Vector3 listener = system ? system->ListenerPosition() : Vector3(0.0f);
        // The floor avoids dividing by zero, and raising the maximum to the minimum keeps the
        // clamp's range valid. Gain falls as minD / d: minimum 2 at distance 4 gives 0.5, or 0.75
        // with a blend of 0.5. Past the maximum it stops falling rather than going silent.
        const float minD = std::max(_minDistance, 1e-4f);
        const float maxD = std::max(_maxDistance, minD);
        const float d = std::clamp(glm::length(GetNode().Position() - listener), minD, maxD);
        distanceGain = 1.0f + (minD / d - 1.0f) * _spatialBlend;
    }
    return _volume * distanceGain * duck;
}

void AudioSource::RefreshGain() {
    AudioSystem* system = AudioSystem::Current();
    if (!system || !_voice.Valid()) return;
    const float gain = EffectiveGain();
    // Spares the backend a call when nothing changed.
    if (gain == _lastGain) return;
    _lastGain = gain;
    system->Backend().SetGain(_voice, gain);
}

void AudioSource::Play() {
    AudioSystem* system = AudioSystem::Current();
    if (!system) {
        Log::Error("AudioSource on '" + GetNode().Name() + "' cannot play: the engine has no AudioSystem");
        return;
    }
    // Playing again restarts the sound, so the old voice ends first, even if there turns out to be
    // no clip.
    Stop();
    if (!_clip) {
        Log::Warning("AudioSource on '" + GetNode().Name() + "' has no clip to play");
        return;
    }
    system->Register(*this);
    _lastGain = EffectiveGain();
    _voice = system->Backend().Play(_clip, _loop, _lastGain);
    // A new voice starts in the middle, so only another pan needs sending.
    if (_pan != 0 && _voice.Valid()) system->Backend().SetPan(_voice, _pan);
}

void AudioSource::Stop() {
    _paused = false;
    if (!_voice.Valid()) return;
    if (AudioSystem* system = AudioSystem::Current()) system->Backend().Stop(_voice);
    _voice = {};
}

void AudioSource::Pause() {
    if (_paused || !IsPlaying()) return;
    // IsPlaying was true, so there is a current system to call.
    AudioSystem::Current()->Backend().Pause(_voice);
    _paused = true;
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    if (AudioSystem* system = AudioSystem::Current()) system->Backend().Resume(_voice);
}

bool AudioSource::IsPlaying() const {
    // A valid handle alone is not enough: the clip may have run out since, which only the backend
    // knows.
    if (_paused || !_voice.Valid()) return false;
    AudioSystem* system = AudioSystem::Current();
    return system && system->Backend().IsActive(_voice);
}

bool AudioSource::IsPaused() const {
    if (!_paused) return false;
    AudioSystem* system = AudioSystem::Current();
    return system && system->Backend().IsActive(_voice);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    // Undoes the Register in Play, so the system is not left with a source that is gone.
    if (AudioSystem* system = AudioSystem::Current()) system->Unregister(*this);
}

void AudioListener::OnEnable() {
    // The listener enabled last takes over from the one before.
    if (AudioSystem* system = AudioSystem::Current()) system->_listener = this;
}

void AudioListener::OnDisable() {
    // Clears only its own entry: if A and then B were enabled, disabling A leaves B listening.
    if (AudioSystem* system = AudioSystem::Current(); system && system->_listener == this)
        system->_listener = nullptr;
}

}  // namespace Platform
