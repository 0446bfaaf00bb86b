// The ads bridge against an SDK double whose notifications come from another thread: start-up, the
// banner, interstitials, and the reward hand-off with its edge cases.
#include <gtest/gtest.h>

#include <memory>

#include "game/fighters/character_controller.h"
#include "game/store/unlockable_item.h"
#include "platform/engine/log.h"
#include "platform/ui/text.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/sdk_doubles.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::AdKind;
using Platform::LogLevel;

// Checks each step of the ads bridge by setting flags on the SDK double, running frames by hand
// and reading back what the double and the game recorded. SetUp installs the double before any
// scene is built, Scene adds a level with the bridge in it, and Lost carries that level on to a
// dead player, where the revive button can be clicked. Since frames pass only through Tick and
// Advance, a test can look at the state between a notification and the frame that acts on it.
class AdsManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto sdk = std::make_unique<ThreadedAdsSdk>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards and
        // the installed SDK owns the double.
        ads = sdk.get();
        Platform::Ads::Install(std::move(sdk));
    }
    TestScene Scene() {
        TestSceneOptions options;
        options.withAds = true;
        TestScene scene = BuildTestScene(options);
        // One frame runs before the scene is handed out, so tests can read what start-up did
        // straight away.
        Tick();
        return scene;
    }
    // A lost match waiting on its lose panel.
    TestScene Lost() {
        TestScene scene = Scene();
        Advance(3);
        Click(*scene.hud.tapToStart);
        // With the other fighters quieted, the death on the next line is what decides the match.
        QuietAllBut(*scene.game, nullptr);
        scene.game->CharacterControllerList[0]->Dead({0, 0, -1});
        return scene;
    }

    ThreadedAdsSdk* ads = nullptr;
};

TEST_F(AdsManagerTest, StartUpInitialisesEachKindWithTheKeyAndListens) {
    TestScene scene = Scene();
    const std::string key = scene.ads->appKey;
    // An ASSERT, since the lines below index three entries and would read past the end of a
    // shorter list.
    ASSERT_EQ(ads->initialized.size(), 3u);
    EXPECT_EQ(ads->initialized[0], std::make_pair(key, AdKind::Interstitial));
    EXPECT_EQ(ads->initialized[1], std::make_pair(key, AdKind::Banner));
    EXPECT_EQ(ads->initialized[2], std::make_pair(key, AdKind::RewardedVideo));
    EXPECT_EQ(ads->Listener(), scene.ads);
    EXPECT_EQ(AdsManager::instance(), scene.ads);
}

TEST_F(AdsManagerTest, TheBannerIsShownOnTheFirstFrameItIsLoadedAndOnlyOnce) {
    TestScene scene = Scene();
    // Thirty frames with nothing loaded must show no banner; once the flag flips, a single frame
    // is enough.
    Tick(30);
    EXPECT_EQ(ads->bannersShown, 0);
    ads->bannerLoaded = true;
    Tick();
    EXPECT_EQ(ads->bannersShown, 1);
    Tick(60);
    EXPECT_EQ(ads->bannersShown, 1);
    EXPECT_TRUE(scene.ads->BannerShown());
}

TEST_F(AdsManagerTest, AnInterstitialIsShownOnlyWhenOneIsLoaded) {
    TestScene scene = Scene();
    EXPECT_FALSE(scene.ads->ShowInterstitial());
    ads->interstitialLoaded = true;
    EXPECT_TRUE(scene.ads->ShowInterstitial());
    EXPECT_EQ(ads->interstitialsShown, 1);
}

TEST_F(AdsManagerTest, WithNoVideoReadyARewardButtonDoesNothingNowOrLater) {
    TestScene scene = Lost();
    Click(*scene.hud.revive);
    EXPECT_EQ(ads->videosShown, 0);
    // The video turns up only after the click. A bridge that remembered the refused request would
    // revive the player during the next second.
    ads->videoLoaded = true;
    Advance(1);
    EXPECT_EQ(scene.game->GetGameState(), GameState::GameOver);
    EXPECT_FALSE(scene.game->ignoreInter);
}

TEST_F(AdsManagerTest, AVideoClosedEarlyGrantsNothingAndLeavesTheInterstitialPacingAlone) {
    ads->videoLoaded = true;
    TestScene scene = Lost();
    Click(*scene.hud.revive);
    // Without a video really on show, closing it early would prove nothing, so the test stops here
    // if the click did not start one.
    ASSERT_EQ(ads->videosShown, 1);
    ads->CloseEarly();
    Advance(0.5f);
    EXPECT_EQ(scene.game->GetGameState(), GameState::GameOver);
    EXPECT_FALSE(scene.game->ignoreInter);
    EXPECT_TRUE(log().Contains(LogLevel::Info, "Video closed"));
}

TEST_F(AdsManagerTest, AFinishedVideoGrantsOnTheNextFrameAndSkipsTheNextInterstitial) {
    ads->videoLoaded = true;
    ads->interstitialLoaded = true;
    TestScene scene = Lost();
    Click(*scene.hud.revive);
    ads->WatchToTheEnd(5, "coins");
    EXPECT_EQ(scene.game->GetGameState(), GameState::GameOver) << "the SDK's thread only sets the flag";
    Tick();
    EXPECT_EQ(scene.game->GetGameState(), GameState::GamePlay);
    EXPECT_TRUE(scene.game->ignoreInter);
    EXPECT_TRUE(log().Contains(LogLevel::Info, "Video shown"));
    EXPECT_TRUE(log().Contains(LogLevel::Info, "Reward: 5 coins"));

    // The counter is put at its limit and an interstitial has been loaded since the top of the
    // test, which leaves the ignoreInter flag as what holds the advert back.
    scene.game->InterstitialCounter = scene.game->InterstitialTime;
    scene.game->StartGame();
    EXPECT_EQ(ads->interstitialsShown, 0) << "the level start after a reward shows no advert";
    EXPECT_FLOAT_EQ(scene.game->InterstitialCounter, 0);
}

TEST_F(AdsManagerTest, TheLastShowRewardedThatFoundAVideoIsTheOneGranted) {
    TestScene scene = Lost();
    ads->videoLoaded = true;
    // Skin is asked for first and then replaced by Revieve, both with a video loaded; the Coins
    // request comes after the flag is cleared, so LastReward stays at Revieve.
    scene.ads->ShowRewarded(RewardType::Skin);
    scene.ads->ShowRewarded(RewardType::Revieve);
    ads->videoLoaded = false;
    scene.ads->ShowRewarded(RewardType::Coins);  // found none: changes nothing
    EXPECT_EQ(scene.ads->LastReward(), RewardType::Revieve);
    ads->WatchToTheEnd();
    Tick();
    EXPECT_EQ(scene.game->GetGameState(), GameState::GamePlay);
    // The replaced and the refused request must leave no trace: no item unlocked for Skin, no
    // balance for Coins.
    for (const auto& item : scene.store->_randomItems) EXPECT_FALSE(item->IsUnlocked());
    EXPECT_EQ(scene.store->Coins(), 0);
}

TEST_F(AdsManagerTest, WithoutAnSdkTheBridgeDoesNothingAndTheGamePlaysOn) {
    // Takes out the double that SetUp installed before the scene is built, so the bridge starts
    // with no SDK at all; `ads` is not used in this test.
    Platform::Ads::Install(nullptr);
    TestScene scene = Lost();
    Click(*scene.hud.revive);
    EXPECT_FALSE(scene.ads->ShowInterstitial());
    Tick(10);
    EXPECT_EQ(scene.game->GetGameState(), GameState::GameOver);
    EXPECT_FALSE(scene.ads->BannerShown());
}

}  // namespace
}  // namespace GameTesting
