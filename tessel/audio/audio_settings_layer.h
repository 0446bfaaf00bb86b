// AudioSettingsLayer: one observable volume, mute and pause record (master, group or stream), with a volume
// tween.
#pragma once

#include "platform/engine/event.h"
#include "platform/tween/tween_types.h"

namespace Tessel {

// The read-only view: values and their change events.
class IAudioSettingsLayer {
public:
    virtual ~IAudioSettingsLayer() = default;
    virtual float Volume() const = 0;
    virtual bool Mute() const = 0;
    virtual bool Pause() const = 0;
    virtual Platform::Event<float>& OnVolumeChanged() = 0;
    virtual Platform::Event<bool>& OnMute() = 0;
    virtual Platform::Event<bool>& OnPause() = 0;
};

// Anything that holds a layer: groups, streams and the master service.
class IAudioSettingsContainer {
public:
    virtual ~IAudioSettingsContainer() = default;
    virtual IAudioSettingsLayer& Settings() = 0;
};

// Layers never touch sound output; streams listen to them and combine them.
class AudioSettingsLayer : public IAudioSettingsLayer {
public:
    AudioSettingsLayer() = default;
    ~AudioSettingsLayer() override;
    AudioSettingsLayer(const AudioSettingsLayer&) = delete;
    AudioSettingsLayer& operator=(const AudioSettingsLayer&) = delete;

    float Volume() const override { return _volume; }
    bool Mute() const override { return _mute; }
    bool Pause() const override { return _pause; }
    Platform::Event<float>& OnVolumeChanged() override { return _onVolumeChanged; }
    Platform::Event<bool>& OnMute() override { return _onMute; }
    Platform::Event<bool>& OnPause() override { return _onPause; }

    // Stops a running volume tween; notifies on every write, also of the same value. Not clamped.
    void SetVolume(float volume);
    // Notify only on a change.
    void SetMute(bool mute);
    void SetPause(bool pause);
    // Volume 1, not muted, not paused, through the setters (so the volume event always comes).
    void Reset();

    // From the current volume to `endValue` over `duration` seconds of real time, replacing any tween
    // that runs.
    Platform::TweenHandle TweenVolume(float endValue, float duration);
    // Leaves the volume where the tween left it.
    void StopTween();
    void OnVolumeTweenUpdate(float volume);

private:
    bool _mute = false;
    float _volume = 1;
    bool _pause = false;
    Platform::TweenHandle _volumeTweener;
    Platform::Event<float> _onVolumeChanged;
    Platform::Event<bool> _onMute;
    Platform::Event<bool> _onPause;
};

}  // namespace Tessel
