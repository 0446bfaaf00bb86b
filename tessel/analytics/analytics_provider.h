// AnalyticsProvider: one analytics service behind the facade, found among the resources' assets.
#pragma once

#include <map>
#include <string>

#include "platform/engine/resources.h"

namespace Tessel {

enum class AnalyticsGameStateEvent : int32_t { Start = 0, Fail = 1, Complete = 2 };

struct AnalyticsEvents {
    static constexpr const char* APP_LAUNCH = "App Launch";
    static constexpr const char* APP_FIRST_LAUNCH = "First Launch";
    static constexpr const char* APP_LEVEL_EVENT_FORMAT_STRING = "Level {0}";
    // APP_LEVEL_EVENT_FORMAT_STRING with the level in place of {0}.
    static std::string LevelEventName(int level);
};

class AnalyticsProvider : public Platform::Asset {
public:
    virtual void SendFirstLaunch() = 0;
    virtual void SendAppLaunch() = 0;
    virtual void SendEvent(const std::string& eventName,
                           const std::map<std::string, std::string>& dictionary) = 0;
    virtual void SendGameStateEvent(AnalyticsGameStateEvent stateEvent, int level) = 0;
};

}  // namespace Tessel
