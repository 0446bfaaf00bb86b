// Rewarded videos in the authored game scene, against an SDK that reports the reward after the video
// has closed: a reward goes only to the end panel it was asked for, once; and after any reward the next
// level start shows no interstitial.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "game/hud/ui_controller.h"
#include "game/store/store.h"
#include "game/store/unlockable_item.h"
#include "platform/engine/log.h"
#include "platform/storage/prefs.h"
#include "platform/ui/text.h"
#include "tests/game/support/game_scene_fixture.h"
#include "tests/game/support/sdk_doubles.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::LogLevel;

// Plays out rewarded videos with an SDK double that separates the end of a video from the report
// of its reward, so a test can act in between. The fixture installs the double, and WatchForReward
// presses a control and leaves the reward owing until the test calls ReportTheReward and ticks.
// The tests then compare game state, level count, coins and open cards before and after the
// report, to see whether the reward was paid, dropped or repeated. The last test runs one level
// start per kind of reward and counts interstitials.
class AdsManagerInGameSceneTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        auto sdk = std::make_unique<ThreadedAdsSdk>();
        // Install takes ownership of the double, so this plain pointer is kept for steering it and
        // is good only while that double stays installed.
        ads = sdk.get();
        ads->videoLoaded = true;
        Platform::Ads::Install(std::move(sdk));
    }
    // Presses a reward control and watches its video to the end; the reward is reported later.
    void WatchForReward(std::string_view control) {
        // Comparing with the count from before the click shows that this click started exactly one
        // video, whatever was shown earlier. A failed ASSERT here returns from the helper only,
        // not from the calling test.
        const int shown = ads->videosShown;
        ClickButton(control);
        ASSERT_EQ(ads->videosShown, shown + 1) << control;
        ads->WatchToTheEndReportingLate();
        Tick();
    }
    int RandomCardsOpen() const {
        int open = 0;
        // IsUnlocked adds as 0 or 1, so the sum is the number of open cards.
        for (const auto& card : Game().GetStore()->_randomItems) open += card->IsUnlocked();
        return open;
    }
    // ActiveSelf reads the button's own flag, so the answer does not depend on whether the win
    // panel around it is showing.
    bool FiveTimesOffered() const { return Game().GetUIController()->_x5CoinsButton->ActiveSelf(); }

    ThreadedAdsSdk* ads = nullptr;
};

TEST_F(AdsManagerInGameSceneTest,
       ARevivalRewardThatArrivesAfterTryAgainIsDroppedAndTheNewLevelWaitsForItsTap) {
    LoadGame();
    LoseTheMatch();
    const int levelCount = Game().LevelCount();
    WatchForReward("Revive Button");
    ClickButton("Restart Button");  // before the SDK reports the reward
    ASSERT_NE(Game().GetGameState(), GameState::GameOver);
    ads->ReportTheReward();
    Tick(3);
    EXPECT_NE(Game().GetGameState(), GameState::GamePlay) << "the fresh level starts only with a tap";
    EXPECT_EQ(Game().LevelCount(), levelCount);
    EXPECT_FALSE(Game().ignoreInter);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "revival reward came after the player moved on; dropped"));
    WaitForTapToStart();
    TapToStart();
    // The count rises by one at this tap and not before, which shows that neither the restart nor
    // the late reward started the level.
    EXPECT_EQ(Game().LevelCount(), levelCount + 1);
}

TEST_F(AdsManagerInGameSceneTest, AFiveTimesRewardThatArrivesAfterNextIsDroppedAndTheNewLevelKeepsItsOffer) {
    LoadGame();
    WinTheMatch();
    const int coins = Game().GetStore()->Coins();
    WatchForReward("X5 Coins Button");
    ClickButton("Next Level Button");
    ads->ReportTheReward();
    Tick();
    EXPECT_EQ(Game().GetStore()->Coins(), coins);
    // The label is compared as well as the balance, so a dropped reward may change neither the
    // stored coins nor the shown ones.
    EXPECT_EQ(Game().GetUIController()->_mainCoinsText->GetText(), std::to_string(coins));
    EXPECT_TRUE(FiveTimesOffered());
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "five-times coins reward came after the player moved on"));
    WaitForTapToStart();
    WinTheMatch();
    EXPECT_TRUE(FiveTimesOffered()) << "the next win offers its own video";
}

TEST_F(AdsManagerInGameSceneTest, ALateRewardWhileItsPanelIsStillUpIsPaidOnceAndNeverTwice) {
    LoadGame();
    LoseTheMatch();
    const int levelCount = Game().LevelCount();
    WatchForReward("Revive Button");
    EXPECT_EQ(Game().GetGameState(), GameState::GameOver) << "nothing before the reward is reported";
    ads->ReportTheReward();
    Tick();
    EXPECT_EQ(Game().GetGameState(), GameState::GamePlay);
    EXPECT_EQ(Game().LevelCount(), levelCount + 1) << "the revival's own start";
    ads->ReportTheReward();  // the same reward once more
    Tick();
    EXPECT_EQ(Game().LevelCount(), levelCount + 1);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "a reward came with no video owing one; dropped"));

    // The revived match is already running, so it is won by killing the bots still alive; those
    // already dead are skipped.
    for (size_t i = 0; i < Game().BotControllerList.size(); ++i)
        if (auto* bot = Game().BotControllerList[i].Get(); !bot->IsDead()) bot->Dead({0, 0, 1});
    Tick();
    ASSERT_TRUE(Game().IsWin());
    const int coins = Game().GetStore()->Coins();
    const int won = Game().GetUIController()->WinCoins();
    WatchForReward("X5 Coins Button");
    // Watching to the end pays nothing by itself; the coins move only once the reward is reported.
    EXPECT_EQ(Game().GetStore()->Coins(), coins);
    ads->ReportTheReward();
    Tick();
    // The reward adds five times the win on top of the balance read before the video: with 100
    // coins and 30 won, 100 + 5 * 30 = 250.
    EXPECT_EQ(Game().GetStore()->Coins(), coins + 5 * won);
    EXPECT_FALSE(FiveTimesOffered());
    ads->ReportTheReward();
    Tick();
    EXPECT_EQ(Game().GetStore()->Coins(), coins + 5 * won) << "never credited twice";
}

TEST_F(AdsManagerInGameSceneTest, ASkinRewardThatArrivesAfterTheStoreClosedStillOpensOneCardOnce) {
    LoadGame();
    Advance(0.2f);
    OpenStoreOnPage(2);
    WatchForReward("Store Button 2");
    // Unlike the end panels' rewards, a skin reward survives the closing of the screen it was
    // asked from.
    ClickButton("Close Button");
    ads->ReportTheReward();
    Tick();
    EXPECT_EQ(RandomCardsOpen(), 1);
    // No new video was watched, so this second report has nothing to pay and the count must stay
    // at one.
    ads->ReportTheReward();
    Tick();
    EXPECT_EQ(RandomCardsOpen(), 1);
}

TEST_F(AdsManagerInGameSceneTest, AfterEachRewardTheNextLevelStartShowsNoInterstitial) {
    enum class Reward { None, Revival, FiveTimes, Skin };
    // The None row is the control: it must show an interstitial, otherwise the zeros expected of
    // the other rows would prove nothing.
    for (const Reward reward : {Reward::None, Reward::Revival, Reward::FiveTimes, Reward::Skin}) {
        SCOPED_TRACE(static_cast<int>(reward));
        RestartGame();
        Platform::Prefs::DeleteAll();  // each row from a fresh install
        // Each row installs a new double before the game loads, so its counters belong to that row
        // alone, and the fixture's pointer must move to it.
        auto sdk = std::make_unique<ThreadedAdsSdk>();
        ads = sdk.get();
        ads->videoLoaded = true;
        ads->interstitialLoaded = true;
        Platform::Ads::Install(std::move(sdk));
        LoadGame();
        Advance(0.2f);
        const char* nextStart = "Next Level Button";
        switch (reward) {
            case Reward::None:
                WinTheMatch();
                break;
            case Reward::Revival:
                LoseTheMatch();
                WatchForReward("Revive Button");
                ads->ReportTheReward();
                Tick();
                ASSERT_EQ(Game().GetGameState(), GameState::GamePlay);
                // The revival put the match back in play, so the player's fighters are killed
                // again to bring back the game over panel and its restart button.
                for (size_t i = 0; i < Game().CharacterControllerList.size(); ++i)
                    Game().CharacterControllerList[i]->Dead({0, 0, -1});
                Tick();
                ASSERT_EQ(Game().GetGameState(), GameState::GameOver);
                nextStart = "Restart Button";
                break;
            case Reward::FiveTimes:
                WinTheMatch();
                WatchForReward("X5 Coins Button");
                ads->ReportTheReward();
                Tick();
                break;
            case Reward::Skin:
                OpenStoreOnPage(2);
                WatchForReward("Store Button 2");
                ads->ReportTheReward();
                Tick();
                ASSERT_EQ(RandomCardsOpen(), 1);
                // In this row closing the store is what leads to the level start, as the state
                // check after the switch confirms.
                nextStart = "Close Button";
                break;
        }
        Game().InterstitialCounter = Game().InterstitialTime;  // an advert is due
        ClickButton(nextStart);
        // Reaching Start proves that the click did begin a level, so a count of zero below means
        // the advert was held back and not that nothing happened.
        ASSERT_EQ(Game().GetGameState(), GameState::Start);
        EXPECT_EQ(ads->interstitialsShown, reward == Reward::None ? 1 : 0);
    }
}

}  // namespace
}  // namespace GameTesting
