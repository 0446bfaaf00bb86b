// TimeManager: the pause switch and time scale on top of the engine's global scale.
#include "tessel/time/time_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "tessel/service_instance.h"

namespace Tessel {

TimeManager* TimeManager::_instance = nullptr;

void TimeManager::Awake() {
    // A second instance is switched off now and freed at the end of the frame: freeing it from inside
    // its own creation would pull it from under the engine while it is still being attached.
    if (!ClaimServiceInstance(*this, _instance, DuplicateRemoval::DeactivateAndDestroy)) return;
    _lastTimeScale = Platform::Time::TimeScale();
    _isPaused = _lastTimeScale == 0.0f;
}

void TimeManager::OnDestroy() {
    ReleaseServiceInstance(*this, _instance);
}

float TimeManager::Timescale() const {
    return Platform::Time::TimeScale();
}

void TimeManager::SetTimescale(float value) {
    if (!_isPaused) Platform::Time::SetTimeScale(value);
    _lastTimeScale = value;
    _onTimescaleChangedEvent.Raise(value);
}

void TimeManager::SetIsPaused(bool value) {
    _isPaused = value;
    Platform::Time::SetTimeScale(value ? 0.0f : _lastTimeScale);
    _onPauseEvent.Raise(value);
}

}  // namespace Tessel
