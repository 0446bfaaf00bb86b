// Initializer: the boot component of the init scene. It creates the framework services, waits for the
// loadable services, sends the app-launch event and loads the first real scene.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "tessel/analytics/analytics_manager.h"
#include "tessel/boot/loadable_service.h"

namespace Platform {
class Node;
}

namespace Tessel {

class Initializer : public Platform::Component {
public:
    static constexpr int kTargetFrameRate = 60;

    // Whether a boot has begun in the running engine (in the game, the process).
    static bool IsInitialized();

    void Awake() override;

private:
    void Initialize();
    Platform::Routine LoadRoutine();

    Platform::Ref<AnalyticsManager> _analyticsManager;
    // Every loadable service started, kept as long as the boot component whose routines they may run.
    std::vector<std::shared_ptr<ServiceInitializer>> _services;
    std::vector<ServiceInitializer*> _pending;
};

}  // namespace Tessel
