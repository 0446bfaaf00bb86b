// The program's ads: the AdScreen system for the cards, and the local SDK built from the settings asset.
#include "app/ads_setup.h"

#include <atomic>
#include <memory>

#include "platform/ads/ad_screen.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/local_ads_sdk.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/log.h"

namespace App {

namespace {
// A headless run's time is its frames, 1/60 s each however fast the machine steps them: the ads keep
// that time too, and what a card tells its SDK is delivered before the next frame of the game, so a
// run plays the same for a seed on any machine.
class FrameClockedAds final : public Platform::EngineSystem {
public:
    FrameClockedAds(Platform::Engine& engine, std::shared_ptr<std::atomic<double>> now)
        : EngineSystem(Platform::FrameStage::Input), _engine(engine), _now(std::move(now)) {}

    void OnInput() override {
        _now->store(_engine.GetClocks().realtimeSinceStartup);
        const Platform::AdScreen* screen = Platform::AdScreen::Current();
        const bool open = screen && screen->IsCardOpen();
        // Only a card's notifications reach the game (a finished video grants its reward): wait for
        // them while one is up, once more on the frame after it closed, and on every frame until a
        // reward reported after the close has come.
        auto* sdk = dynamic_cast<Platform::LocalAdsSdk*>(Platform::Ads::Sdk());
        if (sdk && (open || _wasOpen || sdk->RewardPending())) sdk->Flush();
        _wasOpen = open;
    }

private:
    Platform::Engine& _engine;
    std::shared_ptr<std::atomic<double>> _now;
    bool _wasOpen = false;
};
}  // namespace

void InstallAds(Platform::Engine& engine, const std::string& mode, uint64_t seed, bool headless) {
    using namespace Platform;
    const std::optional<LocalAdsMode> serving = ParseLocalAdsMode(mode);
    if (!serving) {
        Log::Info("Ads: off");
        return;
    }
    std::shared_ptr<AdsSettings> settings = AdsSettings::Load(engine.GetResources());
    if (!settings) return;  // the load has said why there are no ads
    if (!engine.GetSystem<AdScreen>()) engine.AddSystem<AdScreen>(engine);
    LocalAdsSdk::Clock clock;
    if (headless) {
        auto now = std::make_shared<std::atomic<double>>(engine.GetClocks().realtimeSinceStartup);
        engine.AddSystem<FrameClockedAds>(engine, now);
        clock = [now] { return now->load(); };
    }
    Ads::Install(std::make_unique<LocalAdsSdk>(WithMode(settings->local, *serving), seed, std::move(clock)));
}

void UninstallAds() {
    Platform::Ads::Install(nullptr);
}

}  // namespace App
