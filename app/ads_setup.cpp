// The program's ads: the AdScreen system for the cards, and the local SDK built from the settings asset.
#include "app/ads_setup.h"

#include <memory>

#include "platform/ads/ad_screen.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/local_ads_sdk.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace App {

void InstallAds(Platform::Engine& engine, const std::string& mode, uint64_t seed) {
    using namespace Platform;
    const std::optional<LocalAdsMode> serving = ParseLocalAdsMode(mode);
    if (!serving) {
        Log::Info("Ads: off");
        return;
    }
    std::shared_ptr<AdsSettings> settings = AdsSettings::Load(engine.GetResources());
    if (!settings) {
        Log::Error("Ads: no ads in this run");
        return;
    }
    if (!engine.GetSystem<AdScreen>()) engine.AddSystem<AdScreen>(engine);
    Ads::Install(std::make_unique<LocalAdsSdk>(WithMode(settings->local, *serving), seed));
}

void UninstallAds() {
    Platform::Ads::Install(nullptr);
}

}  // namespace App
