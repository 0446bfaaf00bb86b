// Analytics SDK: initialisation and progression events (Start, Complete, Fail with one label).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Platform {

enum class ProgressionStatus { Start = 0, Complete = 1, Fail = 2 };

std::string_view ProgressionStatusName(ProgressionStatus status);

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    // Queues one event; an event sent before Initialize is reported and dropped, as SDKs do.
    virtual void ProgressionEvent(ProgressionStatus status, std::string_view label) = 0;
};

namespace Analytics {
// The SDK in use, or nullptr when none is installed.
AnalyticsSdk* Sdk();
void Install(std::unique_ptr<AnalyticsSdk> sdk);
}  // namespace Analytics

}  // namespace Platform
