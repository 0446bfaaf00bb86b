// AudioSettingsLayer: setters with their events, reset and the volume tween.
#include "tessel/audio/audio_settings_layer.h"

#include "platform/tween/tweens.h"

namespace Tessel {

AudioSettingsLayer::~AudioSettingsLayer() {
    StopTween();
}

void AudioSettingsLayer::SetVolume(float volume) {
    StopTween();
    _volume = volume;
    _onVolumeChanged.Raise(volume);
}

void AudioSettingsLayer::SetMute(bool mute) {
    if (mute == _mute) return;
    _mute = mute;
    _onMute.Raise(mute);
}

void AudioSettingsLayer::SetPause(bool pause) {
    if (pause == _pause) return;
    _pause = pause;
    _onPause.Raise(pause);
}

void AudioSettingsLayer::Reset() {
    StopTween();
    SetVolume(1);
    SetMute(false);
    SetPause(false);
}

Platform::TweenHandle AudioSettingsLayer::TweenVolume(float endValue, float duration) {
    StopTween();
    // The layer kills its tween before it goes, so the update never outlives it. A fade runs on real
    // time, so it also ends while the game is paused by the time scale.
    _volumeTweener = Platform::Tweens::Float(
        _volume, endValue, duration, [this](float v) { OnVolumeTweenUpdate(v); },
        Platform::TweenOptions().SetClock(Platform::TweenClock::Unscaled));
    return _volumeTweener;
}

void AudioSettingsLayer::StopTween() {
    if (_volumeTweener.IsEmpty()) return;
    Platform::Tweens::Kill(_volumeTweener);
    _volumeTweener.Reset();
}

void AudioSettingsLayer::OnVolumeTweenUpdate(float volume) {
    _volume = volume;
    _onVolumeChanged.Raise(volume);
}

}  // namespace Tessel
