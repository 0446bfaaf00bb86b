// AnalyticsManager: fans the framework's analytics events out to every provider, in load order.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "tessel/analytics/analytics_provider.h"

namespace Tessel {

class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;
    virtual void SendLevelCompleteEvent(int level) = 0;
    virtual void SendLevelStartEvent(int level) = 0;
    virtual void SendLevelFailEvent(int level) = 0;
};

class AnalyticsManager : public Platform::Component, public IAnalyticsManager {
public:
    static constexpr const char* kFirstLaunchKey = "FirstLaunch";

    static IAnalyticsManager* Instance() { return _instance; }

    // Loads every provider asset at the root of the resources folder.
    void Init();
    // The first-launch event once per install, then the app-launch event.
    void SendAppLaunchEvent();
    void SendLevelCompleteEvent(int level) override;
    void SendLevelStartEvent(int level) override;
    void SendLevelFailEvent(int level) override;

    const std::vector<std::shared_ptr<AnalyticsProvider>>& Providers() const { return _providers; }

    void Awake() override;
    void OnDestroy() override;

private:
    // A provider that throws is logged and skipped; the others still get the event.
    void ForEachProvider(const char* what, const std::function<void(AnalyticsProvider&)>& send);

    static AnalyticsManager* _instance;
    std::vector<std::shared_ptr<AnalyticsProvider>> _providers;
};

}  // namespace Tessel
