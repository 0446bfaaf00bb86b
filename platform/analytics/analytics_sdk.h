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

// The SDK belongs to the running engine: installed for that engine's life and gone with it, so a
// new engine starts with none.
namespace Analytics {
// The running engine's SDK, or nullptr when none is installed or no engine runs.
AnalyticsSdk* Sdk();
// Replaces the running engine's SDK (nullptr removes it). With no engine running an SDK is refused
// with an error.
void Install(std::unique_ptr<AnalyticsSdk> sdk);
}  // namespace Analytics

}  // namespace Platform
