// AnalyticsManager: provider loading and the guarded fan-out of each event.
#include "tessel/analytics/analytics_manager.h"

#include <exception>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/storage/prefs.h"
#include "tessel/analytics/local_event_log_provider.h"
#include "tessel/service_instance.h"

namespace Tessel {

// Sends the framework's analytics events to providers loaded from the resources. Awake claims the
// single instance before Init fills the provider list, and each Send method passes a small lambda
// to ForEachProvider, which runs it on the providers in list order. Init appends to that list
// without clearing it, so a second call would add another set of copies and each event would go
// out twice.
AnalyticsManager* AnalyticsManager::_instance = nullptr;

// Level 12 gives "Level 12": the three characters of {0} are swapped for the number. The format
// must keep its {0}, since replace throws std::out_of_range when find returns npos.
std::string AnalyticsEvents::LevelEventName(int level) {
    std::string name = APP_LEVEL_EVENT_FORMAT_STRING;
    return name.replace(name.find("{0}"), 3, std::to_string(level));
}

void AnalyticsManager::Awake() {
    // A component that fails the claim stops here and loads no providers.
    if (!ClaimServiceInstance(*this, _instance, DuplicateRemoval::DeactivateAndDestroy)) return;
    Init();
}

void AnalyticsManager::OnDestroy() {
    ReleaseServiceInstance(*this, _instance);
}

void AnalyticsManager::Init() {
    Platform::Resources& resources = Platform::Engine::Get().GetResources();
    // Each provider is a fresh copy owned here, so it lives as long as the facade.
    for (const auto& asset : resources.LoadAll<AnalyticsProvider>(""))
        if (auto provider = resources.Instantiate(asset)) _providers.push_back(std::move(provider));
    // The shipped provider is the local event log; without it (or any other) the events go nowhere.
    if (_providers.empty())
        resources.ReportMissing("AnalyticsManager", LocalEventLogProvider::kResourcesPath,
                                "no analytics provider is set up, so no event log is kept",
                                Platform::LogLevel::Warning);
}

void AnalyticsManager::ForEachProvider(const char* what,
                                       const std::function<void(AnalyticsProvider&)>& send) {
    for (const auto& provider : _providers) {
        try {
            send(*provider);
        } catch (const std::exception& e) {
            Platform::Log::Error("AnalyticsManager: provider '" + provider->Path() + "' failed on " + what +
                                 ": " + e.what());
        } catch (...) {
            // Catches thrown values not derived from std::exception, which carry no message to
            // log.
            Platform::Log::Error("AnalyticsManager: provider '" + provider->Path() + "' failed on " + what);
        }
    }
}

void AnalyticsManager::SendAppLaunchEvent() {
    // The flag is set after the sends, and ForEachProvider swallows what providers throw, so a
    // provider that fails here gets no second first-launch event.
    if (Platform::Prefs::GetInt(kFirstLaunchKey, 0) == 0) {
        ForEachProvider(AnalyticsEvents::APP_FIRST_LAUNCH, [](AnalyticsProvider& p) { p.SendFirstLaunch(); });
        Platform::Prefs::SetInt(kFirstLaunchKey, 1);
    }
    ForEachProvider(AnalyticsEvents::APP_LAUNCH, [](AnalyticsProvider& p) { p.SendAppLaunch(); });
}

void AnalyticsManager::SendLevelStartEvent(int level) {
    // The text only labels the error log; providers receive the enum value and the level.
    ForEachProvider("level start", [level](AnalyticsProvider& p) {
        p.SendGameStateEvent(AnalyticsGameStateEvent::Start, level);
    });
}

void AnalyticsManager::SendLevelCompleteEvent(int level) {
    ForEachProvider("level complete", [level](AnalyticsProvider& p) {
        p.SendGameStateEvent(AnalyticsGameStateEvent::Complete, level);
    });
}

void AnalyticsManager::SendLevelFailEvent(int level) {
    ForEachProvider("level fail", [level](AnalyticsProvider& p) {
        p.SendGameStateEvent(AnalyticsGameStateEvent::Fail, level);
    });
}

}  // namespace Tessel
