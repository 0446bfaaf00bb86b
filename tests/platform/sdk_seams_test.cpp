// The SDK seams (analytics, advertising, haptics) hold their back-end for the running engine only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ads_sdk.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/haptics/haptics.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

class QuietAnalytics : public AnalyticsSdk {
public:
    void Initialize() override { _initialized = true; }
    bool IsInitialized() const override { return _initialized; }
    void ProgressionEvent(ProgressionStatus, std::string_view) override {}

private:
    bool _initialized = false;
};

// Declines to load or show any ad. The listener is public so that a test can see who holds the
// slot.
class QuietAds : public AdsSdk {
public:
    bool Initialize(std::string_view, AdKind) override { return true; }
    void SetRewardedVideoListener(RewardedVideoListener* listener) override { this->listener = listener; }
    bool IsLoaded(AdKind) const override { return false; }
    bool ShowInterstitial() override { return false; }
    bool ShowBanner(BannerPosition) override { return false; }
    bool ShowRewardedVideo() override { return false; }
    RewardedVideoListener* listener = nullptr;
};

// Counts every kind of vibration in an integer owned by the test. The count can therefore still be
// read after the back-end is gone, but the integer must outlive it.
class CountingHaptics : public HapticsBackend {
public:
    explicit CountingHaptics(int& count) : _count(count) {}
    void Impact(HapticStrength) override { ++_count; }
    void Notification(HapticKind) override { ++_count; }
    void Selection() override { ++_count; }

private:
    int& _count;
};

// Like the game's ads bridge: it lets go of the SDK's listener slot when it is destroyed.
class ListensToAds : public Component, public RewardedVideoListener {
public:
    // Needs an ads SDK to be installed before the component is added.
    void Awake() override { Ads::Sdk()->SetRewardedVideoListener(this); }
    void OnDestroy() override {
        if (AdsSdk* sdk = Ads::Sdk()) sdk->SetRewardedVideoListener(nullptr);
        *reachedOnDestroy = Ads::Sdk() != nullptr;
    }
    void OnRewardedVideoLoaded(bool) override {}
    void OnRewardedVideoFailedToLoad() override {}
    void OnRewardedVideoShowFailed() override {}
    void OnRewardedVideoShown() override {}
    void OnRewardedVideoFinished(double, std::string) override {}
    void OnRewardedVideoClosed(bool) override {}
    void OnRewardedVideoExpired() override {}
    void OnRewardedVideoClicked() override {}
    // Must be set before the component is destroyed, because OnDestroy writes through it.
    bool* reachedOnDestroy = nullptr;
};

using SdkSeamsTest = Testing::EngineFixture;

TEST_F(SdkSeamsTest, AnInstalledBackEndServesItsEngineAndGoesWithIt) {
    int vibrations = 0;
    Analytics::Install(std::make_unique<QuietAnalytics>());
    Ads::Install(std::make_unique<QuietAds>());
    Haptics::Install(std::make_unique<CountingHaptics>(vibrations));
    ASSERT_NE(Analytics::Sdk(), nullptr);
    ASSERT_NE(Ads::Sdk(), nullptr);
    Haptics::Backend().Selection();
    EXPECT_EQ(vibrations, 1);

    // Lives in the test body because it is read after Restart has destroyed the component that
    // writes it.
    bool reachedOnDestroy = false;
    CreateNode("Bridge")->AddComponent<ListensToAds>()->reachedOnDestroy = &reachedOnDestroy;
    // Awake alone fills the slot, so this also shows that it has already run. The cast holds
    // because QuietAds was installed above.
    EXPECT_NE(static_cast<QuietAds*>(Ads::Sdk())->listener, nullptr);

    Restart();
    EXPECT_TRUE(reachedOnDestroy) << "the SDK outlives the scenes of its engine";
    EXPECT_EQ(Analytics::Sdk(), nullptr);
    EXPECT_EQ(Ads::Sdk(), nullptr);
    // This call must reach some other back-end: the count stays at the 1 from before the restart.
    Haptics::Backend().Selection();
    EXPECT_EQ(vibrations, 1) << "a new engine starts with the desktop backend";
}

// A plain TEST without the fixture, so no engine is running when the back-ends are handed over.
TEST(SdkSeamsWithoutEngineTest, NothingIsInstalledAndABackEndIsRefused) {
    LogCapture log;
    int vibrations = 0;
    Analytics::Install(std::make_unique<QuietAnalytics>());
    Ads::Install(std::make_unique<QuietAds>());
    Haptics::Install(std::make_unique<CountingHaptics>(vibrations));
    EXPECT_EQ(Analytics::Sdk(), nullptr);
    EXPECT_EQ(Ads::Sdk(), nullptr);
    Haptics::Backend().Impact(HapticStrength::Heavy);
    EXPECT_EQ(vibrations, 0);
    // One error for each refused install. The haptics call in between adds none.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    Analytics::Install(nullptr);  // nothing to remove: quiet
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

}  // namespace
