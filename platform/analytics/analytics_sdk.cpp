// Analytics SDK: holds the installed back-end.
#include "platform/analytics/analytics_sdk.h"

namespace Platform {

std::string_view ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Unknown";
}

namespace Analytics {
namespace {
std::unique_ptr<AnalyticsSdk>& Installed() {
    static std::unique_ptr<AnalyticsSdk> sdk;
    return sdk;
}
}  // namespace

AnalyticsSdk* Sdk() {
    return Installed().get();
}
void Install(std::unique_ptr<AnalyticsSdk> sdk) {
    Installed() = std::move(sdk);
}

}  // namespace Analytics
}  // namespace Platform
