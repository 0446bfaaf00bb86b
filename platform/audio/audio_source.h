// AudioSource: a component that plays one clip on the engine's sound output, with volume, mute and distance.
#pragma once

#include <limits>
#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace Platform {

class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // A new clip stops what was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Read when the clip starts: changing it during play applies from the next Play.
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Clamped to 0..1.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    // A muted source keeps playing (and ending) in silence.
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    // 0: plain sound at full volume; 1: fully attenuated by distance to the listener; between: a blend.
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    // Full volume up to the minimum distance, then falling as min/distance, held from the maximum on.
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float distance) { _minDistance = distance; }
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float distance) { _maxDistance = distance; }
    // Where the sound is heard between the speakers: -1 left, 0 the middle, 1 right (clamped). It
    // applies at once, also to the sound playing.
    float Pan() const { return _pan; }
    void SetPan(float pan);
    // The share of its gain the source keeps while the game is held under a full-screen overlay: 0
    // (the default) waits, paused, with the game; above 0 it plays on, ducked to that share (music).
    float HeldShare() const { return _heldShare; }
    void SetHeldShare(float share);
    bool playOnAwake = false;

    // From the start of the clip, also when it was already playing or paused.
    void Play();
    void Stop();
    // Freezes the sound where it is; UnPause continues from there. Ignored when nothing plays.
    void Pause();
    void UnPause();
    // False while paused, after Stop and once a clip that does not loop has run its length.
    bool IsPlaying() const;
    bool IsPaused() const;
    // What the output is given: volume, mute, distance and a held game's ducking combined.
    float EffectiveGain() const;
    VoiceHandle Voice() const { return _voice; }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    void RefreshGain();
    float _lastGain = -1;

    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    float _volume = 1;
    bool _mute = false;
    float _spatialBlend = 0;
    float _pan = 0;
    float _heldShare = 0;
    float _minDistance = 1;
    float _maxDistance = 500;
    VoiceHandle _voice;
    bool _paused = false;
    bool _registered = false;
};

// AudioListener: where spatial sources are heard from (usually on the main camera). The last one
// enabled is used; without one, spatial sources are heard from the world origin.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform
