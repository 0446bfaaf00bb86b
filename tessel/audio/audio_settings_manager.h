// AudioSettingsManager: the service that holds the master layer of the whole program's sound.
#pragma once

#include "platform/engine/component.h"
#include "tessel/audio/audio_settings_layer.h"

namespace Tessel {

class IAudioSettingsManager : public IAudioSettingsContainer {};

class AudioSettingsManager : public Platform::Component, public IAudioSettingsManager {
public:
    // Set while the first manager lives; a second one removes its node when it is created.
    static IAudioSettingsManager* Instance() { return _instance; }
    // The component behind Instance, for code that keeps a reference past the current call.
    static AudioSettingsManager* InstanceComponent() { return _instance; }

    void Awake() override;
    void OnDestroy() override;

    IAudioSettingsLayer& Settings() override { return _settings; }

private:
    static AudioSettingsManager* _instance;
    AudioSettingsLayer _settings;
};

}  // namespace Tessel
