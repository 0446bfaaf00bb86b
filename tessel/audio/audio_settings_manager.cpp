// AudioSettingsManager: single instance on a node that survives scene loads.
#include "tessel/audio/audio_settings_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"

namespace Tessel {

AudioSettingsManager* AudioSettingsManager::_instance = nullptr;

void AudioSettingsManager::Awake() {
    if (_instance) {
        Platform::Destroy(&GetNode());
        return;
    }
    _instance = this;
    Platform::DontDestroyOnLoad(GetNode());
}

void AudioSettingsManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace Tessel
