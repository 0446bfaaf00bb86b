// Analytics SDK: holds the running engine's back-end.
#include "platform/analytics/analytics_sdk.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace Platform {

// Keeps the analytics back-end in a record owned by the running engine: Install fills that record
// and Sdk looks it up afresh on each call, so the answer follows whichever engine is current.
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
struct Installed {
    std::unique_ptr<AnalyticsSdk> sdk;
};
}  // namespace

AnalyticsSdk* Sdk() {
    const Engine* engine = Engine::Current();
    const Installed* installed = engine ? engine->FindOwned<Installed>() : nullptr;
    return installed ? installed->sdk.get() : nullptr;
}

void Install(std::unique_ptr<AnalyticsSdk> sdk) {
    Engine* engine = Engine::Current();
    if (!engine) {
        if (sdk) Log::Error("Analytics: an SDK cannot be installed with no engine running");
        return;
    }
    // Assigning destroys the SDK held before; for a LocalAnalyticsSdk that blocks here until its
    // worker has written what was queued.
    engine->Owned<Installed>().sdk = std::move(sdk);
}

}  // namespace Analytics
}  // namespace Platform
