// LocalEventLogProvider: writes each analytics event as one JSON line to a file in the data folder,
// moving the file to "<name>.1" once it reaches its size bound.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/json/json_fwd.h"
#include "tessel/analytics/analytics_provider.h"

namespace Tessel {

class LocalEventLogProvider : public AnalyticsProvider {
public:
    static constexpr const char* kTypeName = "LocalEventLogProvider";
    // Where the shipped provider's asset lies in the resources folder.
    static constexpr const char* kResourcesPath = "LocalEventLog";

    // For the running engine: where the log goes. Until set, the platform's default data folder.
    static void SetDataFolder(std::filesystem::path folder);
    static std::filesystem::path DataFolder();

    // {"file": "analytics.jsonl", "maxBytes": 262144}; a bad value is logged and the asset refused.
    bool FromJson(const Platform::Json& json);
    std::filesystem::path FilePath() const { return DataFolder() / _fileName; }
    int64_t MaxBytes() const { return _maxBytes; }

    void SendFirstLaunch() override;
    void SendAppLaunch() override;
    void SendEvent(const std::string& eventName,
                   const std::map<std::string, std::string>& dictionary) override;
    void SendGameStateEvent(AnalyticsGameStateEvent stateEvent, int level) override;

private:
    void Append(Platform::Json line);

    std::string _fileName = "analytics.jsonl";
    int64_t _maxBytes = 256 * 1024;
    bool _reportedFailure = false;
};

}  // namespace Tessel
