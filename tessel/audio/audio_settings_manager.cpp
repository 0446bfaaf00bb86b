// AudioSettingsManager: single instance on a node that survives scene loads.
#include "tessel/audio/audio_settings_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "tessel/service_instance.h"

namespace Tessel {

AudioSettingsManager* AudioSettingsManager::_instance = nullptr;

void AudioSettingsManager::Awake() {
    if (!ClaimServiceInstance(*this, _instance, DuplicateRemoval::Destroy)) return;
}

void AudioSettingsManager::OnDestroy() {
    ReleaseServiceInstance(*this, _instance);
}

}  // namespace Tessel
