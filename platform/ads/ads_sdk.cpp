// Advertising SDK: holds the running engine's back-end.
#include "platform/ads/ads_sdk.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace Platform::Ads {
namespace {
// Ties the installed SDK's life to the running engine by keeping it in an object the engine owns,
// which Sdk looks up and Install fills.
struct Installed {
    std::unique_ptr<AdsSdk> sdk;
};
}  // namespace

AdsSdk* Sdk() {
    const Engine* engine = Engine::Current();
    const Installed* installed = engine ? engine->FindOwned<Installed>() : nullptr;
    return installed ? installed->sdk.get() : nullptr;
}

void Install(std::unique_ptr<AdsSdk> sdk) {
    Engine* engine = Engine::Current();
    if (!engine) {
        // Removing with nullptr needs no engine, so only a real SDK is an error.
        if (sdk) Log::Error("Ads: an SDK cannot be installed with no engine running");
        return;
    }
    engine->Owned<Installed>().sdk = std::move(sdk);
}

}  // namespace Platform::Ads
