// The match state machine: level start, tap to start, play, the fallen counters, teardown, revival,
// the idle hint and the interstitial pacing.
#include <gtest/gtest.h>

#include <memory>

#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "platform/storage/prefs.h"
#include "platform/ui/text.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/sdk_doubles.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::LogLevel;

class GameControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        InstallAnalytics();
    }
    // Again after RestartGame(): the SDK belongs to the engine.
    void InstallAnalytics() {
        // The plain pointer is taken before the move, after which the installed SDK owns the
        // object. It stops being valid when the engine goes, so a test that restarts the game must
        // call this again before it reads any events.
        auto recording = std::make_unique<RecordingAnalytics>();
        analytics = recording.get();
        Platform::Analytics::Install(std::move(recording));
    }

    // Builds the scene and plays until the level waits for the tap.
    TestScene ReadyScene(const TestSceneOptions& options = {}) {
        TestScene scene = BuildTestScene(options);
        // Three seconds are enough for the first fighter to walk in, which is what moves the level
        // from Start to TapToStart.
        Advance(3);
        return scene;
    }
    // The tap on the tap-to-start control, through the UI.
    void TapToStart(const TestScene& scene) { Click(*scene.hud.tapToStart); }
    // A panel whose node has been destroyed counts as not shown, so the check needs no separate
    // test for null.
    static bool Shown(const Platform::Ref<Platform::Node>& panel) { return panel && panel->ActiveSelf(); }

    RecordingAnalytics* analytics = nullptr;
};

TEST_F(GameControllerTest, ALevelStartBuildsTheLevelAndTheFirstArrivalOpensTapToStart) {
    TestScene scene = BuildTestScene();
    // One frame builds the level but is too short for an arrival, so the state is still Start and
    // the wall behind the bots is still off. Both change during the three seconds below.
    Tick();
    GameController& game = *scene.game;
    EXPECT_EQ(game.GetGameState(), GameState::Start);
    EXPECT_EQ(game.BotControllerList.size(), 2u);
    EXPECT_EQ(game.CharacterControllerList.size(), 1u);
    EXPECT_EQ(scene.ui->_levelText->GetText(), "LEVEL 1");
    EXPECT_EQ(scene.ui->_mainCoinsText->GetText(), "0");
    EXPECT_FALSE(scene.wallBehindBots->ActiveSelf());

    Advance(3);
    EXPECT_EQ(game.GetGameState(), GameState::TapToStart);
    EXPECT_TRUE(Shown(scene.ui->_startPanel));
    EXPECT_TRUE(scene.wallBehindBots->ActiveSelf());
    // Waiting for the tap reports nothing: the start event belongs to the tap, not to the building
    // of the level.
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(GameControllerTest, TheTapStartsPlayBotsAndFightersRunAndTheFirstPickupLands) {
    TestScene scene = ReadyScene();
    GameController& game = *scene.game;
    TapToStart(scene);
    EXPECT_EQ(game.GetGameState(), GameState::GamePlay);
    EXPECT_EQ(game.LevelCount(), 1);
    // Events count levels from 1 while CurrentLevel counts from 0, so the first level is "Start 1"
    // with a CurrentLevel of 0.
    EXPECT_EQ(analytics->events, std::vector<std::string>{"Start 1"});
    EXPECT_FALSE(Shown(scene.ui->_startPanel));
    EXPECT_TRUE(Shown(scene.ui->_tutorialPanel));
    EXPECT_EQ(game.CoinsAndKeysList.size(), 1u) << "the first pickup lands the moment play starts";
    for (const auto& bot : game.BotControllerList) EXPECT_TRUE(bot->IsRunning());
    EXPECT_TRUE(game.CharacterControllerList[0]->GetBotController()->IsRunning());
}

TEST_F(GameControllerTest, TheLastFallenBotWinsWhateverTheOrderAndTheFightersDance) {
    TestScene scene = ReadyScene();
    GameController& game = *scene.game;
    // Both values are set, as progress and the level to build are kept apart. The index 2 is the
    // third level, and StartGame builds it in place of the one that ReadyScene left waiting.
    game.SetCurrentLevel(2);
    game.SetLevelIndex(2);
    game.StartGame();  // level 3: four bots
    Advance(3);
    TapToStart(scene);
    ASSERT_EQ(game.BotControllerList.size(), 4u);
    // The bots fall out of list order and the one at index 1 is last, so a win tied to the last
    // entry of the list, not to the number of fallen, would show up here.
    for (int i : {2, 0, 3}) {
        game.BotControllerList[static_cast<size_t>(i)]->Dead({0, 0, 1});
        EXPECT_EQ(game.GetGameState(), GameState::GamePlay);
    }
    game.BotControllerList[1]->Dead({0, 0, 1});
    EXPECT_EQ(game.GetGameState(), GameState::GameOver);
    EXPECT_TRUE(game.IsWin());
    EXPECT_TRUE(Shown(scene.ui->_winPanel));
    EXPECT_FALSE(Shown(scene.ui->_tutorialPanel));
    EXPECT_EQ(scene.store->Coins(), 70) << "level 3 pays 50 + 10 x 2";
    EXPECT_EQ(scene.ui->_winCoinsText->GetText(), "+70");
    // The event names the level just won, index 2 and so number 3, while CurrentLevel has already
    // moved on to index 3.
    EXPECT_EQ(analytics->events.back(), "Complete 3");
    EXPECT_EQ(game.CurrentLevel(), 3);
    for (const auto& fighter : game.CharacterControllerList)
        EXPECT_TRUE(fighter->GetBotController()->IsStopped());
}

TEST_F(GameControllerTest, TheLastFallenFighterLosesShowsTheLosePanelAndTheBotsDance) {
    TestScene scene = ReadyScene();
    GameController& game = *scene.game;
    TapToStart(scene);
    // This level has a single fighter, so one fall is enough to lose.
    game.CharacterControllerList[0]->Dead({0, 0, -1});
    EXPECT_EQ(game.GetGameState(), GameState::GameOver);
    EXPECT_FALSE(game.IsWin());
    EXPECT_TRUE(Shown(scene.ui->_losePanel));
    EXPECT_EQ(analytics->events.back(), "Fail 1");
    EXPECT_EQ(game.CurrentLevel(), 0) << "a loss changes no progress";
    for (const auto& bot : game.BotControllerList) EXPECT_TRUE(bot->IsStopped());
}

TEST_F(GameControllerTest, RevivalBringsTheFightersBackLeavesFallenBotsDownAndTheRestStillWin) {
    TestScene scene = ReadyScene();
    GameController& game = *scene.game;
    TapToStart(scene);
    BotController& fallen = *game.BotControllerList[0];
    fallen.Dead({0, 0, 1});
    game.CharacterControllerList[0]->Dead({0, 0, -1});
    ASSERT_EQ(game.GetGameState(), GameState::GameOver);
    // The loss gets a frame of its own before the revival, so the revival acts on a match that has
    // really come to rest.
    Tick();

    // The whole revival happens inside this call. No frame runs before the checks, so the state
    // has already passed through to GamePlay when it returns.
    game.SetGameState(GameState::Revival);
    EXPECT_EQ(game.GetGameState(), GameState::GamePlay) << "revival is never the stored state";
    // Raises the flag that makes a later level start pass over its interstitial once.
    EXPECT_TRUE(game.ignoreInter);
    EXPECT_FALSE(game.CharacterControllerList[0]->IsDead());
    EXPECT_TRUE(fallen.IsDead());
    EXPECT_FALSE(Shown(scene.ui->_losePanel));
    // The count of fallen bots is kept, not reset, so with two bots in the level one more fall is
    // enough to win.
    EXPECT_EQ(game.CounterOfDeadBots(), 1);
    // A revival counts as a new attempt at the same level: the count goes from 1 to 2 and a second
    // "Start 1" is sent.
    EXPECT_EQ(game.LevelCount(), 2);
    EXPECT_EQ(analytics->events.back(), "Start 1");

    game.BotControllerList[1]->Dead({0, 0, 1});
    EXPECT_EQ(game.GetGameState(), GameState::GameOver);
    EXPECT_TRUE(game.IsWin());
}

TEST_F(GameControllerTest, AFallAfterTheMatchEndedChangesNeitherTheOutcomeNorTheWalletNorTheProgress) {
    // A snowball still in flight fells the last bot after the loss, or a fighter after the win.
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "after a win" : "after a loss");
        TestScene scene = ReadyScene();
        GameController& game = *scene.game;
        TapToStart(scene);
        // One of the two bots falls in both rounds, so the next fall decides the match: the second
        // bot's for a win, the lone fighter's for a loss.
        game.BotControllerList[0]->Dead({0, 0, 1});
        if (won)
            game.BotControllerList[1]->Dead({0, 0, 1});
        else
            game.CharacterControllerList[0]->Dead({0, 0, -1});
        ASSERT_EQ(game.GetGameState(), GameState::GameOver);
        // Taken after the match has ended, so a win's coins, progress and "Complete" event are
        // already in these values and anything that changes later comes from the late fall.
        const int coins = scene.store->Coins();
        const int level = game.CurrentLevel();
        const std::vector<std::string> events = analytics->events;
        Tick();

        // The side that falls now is the one still standing, so its last member goes down and the
        // opposite outcome would be due if the match were still open.
        if (won)
            game.CharacterControllerList[0]->Dead({0, 0, -1});
        else
            game.BotControllerList[1]->Dead({0, 0, 1});
        Tick();
        EXPECT_EQ(game.GetGameState(), GameState::GameOver);
        EXPECT_EQ(game.IsWin(), won);
        EXPECT_EQ(Shown(scene.ui->_winPanel), won);
        EXPECT_EQ(Shown(scene.ui->_losePanel), !won);
        EXPECT_EQ(scene.store->Coins(), coins);
        EXPECT_EQ(game.CurrentLevel(), level);
        // The stored progress is checked beside the value in memory, as a late write would
        // otherwise show only after the next launch.
        EXPECT_EQ(Platform::Prefs::GetInt("CurrentLevel"), level);
        EXPECT_EQ(analytics->events, events);
        // The second round needs a new engine and with it new analytics, because the old pointer
        // went with the old engine. References to the scene from this round must not be used
        // beyond this point.
        RestartGame();
        InstallAnalytics();
    }
}

TEST_F(GameControllerTest, RevivingAMatchWhoseLastBotFellAfterTheLossWinsIt) {
    TestScene scene = ReadyScene();
    GameController& game = *scene.game;
    TapToStart(scene);
    game.BotControllerList[0]->Dead({0, 0, 1});
    game.CharacterControllerList[0]->Dead({0, 0, -1});
    // The match is already lost, so this fall changes no outcome yet, but it is still counted. The
    // revival finds both bots down and ends the match as a win straight away.
    game.BotControllerList[1]->Dead({0, 0, 1});  // the player's last snowball, still in flight
    ASSERT_EQ(game.GetGameState(), GameState::GameOver);
    ASSERT_FALSE(game.IsWin());
    Tick();
    scene.ui->Revive();
    EXPECT_EQ(game.GetGameState(), GameState::GameOver);
    EXPECT_TRUE(game.IsWin()) << "every bot is down: nothing is left to play";
    // The revival opens a second attempt, so the list holds two closed pairs: the first start ends
    // in "Fail 1", the second in "Complete 1".
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"Start 1", "Fail 1", "Start 1", "Complete 1"}));
    EXPECT_EQ(scene.store->Coins(), 50);
    EXPECT_EQ(game.CurrentLevel(), 1);
}

TEST_F(GameControllerTest, ALostMatchRestartedThenOneFighterDownIsStillInPlay) {
    // Set before the scene is built, which is when it takes effect. CurrentLevel stays at 0, so
    // the level has two fighters while its events still say 1.
    Platform::Prefs::SetInt("LevelIndex", 1);  // two fighters
    TestScene scene = ReadyScene();
    GameController& game = *scene.game;
    TapToStart(scene);
    ASSERT_EQ(game.CharacterControllerList.size(), 2u);
    for (const auto& fighter : game.CharacterControllerList) fighter->Dead({0, 0, -1});
    ASSERT_EQ(game.GetGameState(), GameState::GameOver);
    Tick();
    Click(*scene.hud.restart);
    ASSERT_EQ(game.GetGameState(), GameState::Start);
    Advance(3);
    TapToStart(scene);
    ASSERT_EQ(game.GetGameState(), GameState::GamePlay);
    // A count of fallen fighters carried over from the lost match would already stand at two, and
    // this fall could then end the new match at once.
    game.CharacterControllerList[0]->Dead({0, 0, -1});
    EXPECT_EQ(game.GetGameState(), GameState::GamePlay) << "one of two fighters is down";
    EXPECT_FALSE(Shown(scene.ui->_losePanel));
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"Start 1", "Fail 1", "Start 1"}));
}

TEST_F(GameControllerTest, ALevelGivenUpInPlayThroughTheStoreEndsItsAttemptAsFailed) {
    TestScene scene = ReadyScene();
    GameController& game = *scene.game;
    TapToStart(scene);
    // Play is under way here, so closing the store gives up a started attempt. That is why a "Fail
    // 1" is expected between the two starts.
    Click(*scene.hud.storeOpen);
    Click(*scene.hud.storeClose);
    ASSERT_EQ(game.GetGameState(), GameState::Start);
    Advance(3);
    TapToStart(scene);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"Start 1", "Fail 1", "Start 1"}));
    EXPECT_EQ(game.CurrentLevel(), 0) << "a level given up changes no progress";
}

TEST_F(GameControllerTest, ANewLevelStartTearsTheOldOneDownFirst) {
    TestScene scene = ReadyScene();
    GameController& game = *scene.game;
    TapToStart(scene);
    // Refs are held, not plain pointers, because they turn false when their object is destroyed
    // and can be asked safely after the teardown.
    const Platform::Ref<BotController> oldBot = game.BotControllerList[0];
    const Platform::Ref<CharacterController> oldFighter = game.CharacterControllerList[0];
    const Platform::Ref<Platform::Node> oldPickup = game.CoinsAndKeysList[0];
    game.StartGame();
    Tick();
    EXPECT_FALSE(oldBot);
    EXPECT_FALSE(oldFighter);
    EXPECT_FALSE(oldPickup);
    // Two, not four: the old bots have left the list as well as the scene.
    EXPECT_EQ(game.BotControllerList.size(), 2u);
    EXPECT_TRUE(game.IndexForCoinsAndKeysList.empty());
}

TEST_F(GameControllerTest, IdlenessBringsTheHintBackOnceAfterSixSecondsAndHoldingKeepsItAway) {
    TestScene scene = ReadyScene();
    GameController& game = *scene.game;
    TapToStart(scene);
    scene.ui->ActivePanel(false, UIPanels::TutorialPanel);  // as a grab hides it
    game.SetGrabbed(true);
    // Ten seconds are well over the six that would bring the hint back, so a hold that merely
    // delayed the count would not pass.
    Advance(10);
    EXPECT_FALSE(Shown(scene.ui->_tutorialPanel)) << "a held fighter keeps the idle time at zero";
    game.SetGrabbed(false);
    // The two waits fall on either side of the limit: 5.9 s after the release the hint is still
    // hidden, and at 6.1 s it is back.
    Advance(5.9f);
    EXPECT_FALSE(Shown(scene.ui->_tutorialPanel));
    Advance(0.2f);
    EXPECT_TRUE(Shown(scene.ui->_tutorialPanel));
    EXPECT_TRUE(game.TutorialActive());
    scene.ui->ActivePanel(false, UIPanels::TutorialPanel);
    // Idle for more than six seconds again, but TutorialActive is still set from the first hint,
    // so no second one comes.
    Advance(7);
    EXPECT_FALSE(Shown(scene.ui->_tutorialPanel)) << "once, until a grab clears TutorialActive";
}

TEST_F(GameControllerTest, InterstitialsArePacedByTheCounterAndSkippedOnceAfterAReward) {
    auto sdk = std::make_unique<ThreadedAdsSdk>();
    // The reference is taken before the move. The installed SDK then owns the object, and the test
    // goes on steering and reading it through this.
    ThreadedAdsSdk& ads = *sdk;
    Platform::Ads::Install(std::move(sdk));
    // Has to be set before the scene is built, so that the interstitial missing at launch is down
    // to the counter and not to an ad that was not loaded.
    ads.interstitialLoaded = true;
    TestSceneOptions options;
    options.withAds = true;
    options.interstitialTime = 2;
    TestScene scene = ReadyScene(options);
    GameController& game = *scene.game;
    EXPECT_EQ(ads.interstitialsShown, 0) << "the launch's level start comes before the counter is full";
    // ReadyScene runs for about three seconds while the limit is two, so a counter that did not
    // stop would read about 3.
    EXPECT_NEAR(game.InterstitialCounter, 2, Testing::kFrame) << "the counter stops once it reaches its time";

    // The three cases are a counter short of its time, a full one, and a full one with the flag
    // from a reward raised. Of these, the second alone shows an ad.
    const struct {
        bool ignoreInter;
        float counter;
        int shown;
        bool inter;
    } cases[] = {{false, 1.5f, 0, false}, {false, 2, 1, true}, {true, 2, 0, false}};
    for (const auto& c : cases) {
        log().Clear();
        const int before = ads.interstitialsShown;
        game.ignoreInter = c.ignoreInter;
        game.InterstitialCounter = c.counter;
        game.StartGame();
        // The checks run straight after StartGame, with no frame between, so the counter has not
        // moved on and can be compared with an exact value.
        EXPECT_EQ(ads.interstitialsShown - before, c.shown) << c.counter << " " << c.ignoreInter;
        EXPECT_EQ(log().Contains(LogLevel::Error, "Inter"), c.inter);
        EXPECT_FALSE(game.ignoreInter);
        // The counter goes back to 0 when an ad is shown and also when one is skipped, so a skip
        // costs a full wait. A counter that was too low, 1.5 in the first case, is left to go on
        // from there.
        EXPECT_FLOAT_EQ(game.InterstitialCounter, c.inter || c.ignoreInter ? 0 : c.counter);
        Tick();
    }
}

TEST_F(GameControllerTest, ClosingTheStoreRebuildsTheLevelWithoutAnEvent) {
    TestScene scene = ReadyScene();
    GameController& game = *scene.game;
    // The Ref tells opening from closing: the bot must still exist while the store is open and be
    // gone once closing it has rebuilt the level.
    const Platform::Ref<BotController> before = game.BotControllerList[0];
    Click(*scene.hud.storeOpen);
    EXPECT_TRUE(Shown(scene.ui->_storePanel));
    EXPECT_TRUE(before) << "opening the store changes nothing in the match";
    Click(*scene.hud.storeClose);
    EXPECT_FALSE(Shown(scene.ui->_storePanel));
    EXPECT_EQ(game.GetGameState(), GameState::Start);
    EXPECT_FALSE(before);
    EXPECT_EQ(game.BotControllerList.size(), 2u);
    // The tap never came, so no attempt was open and there is none to report as failed, unlike a
    // level given up during play.
    EXPECT_TRUE(analytics->events.empty());
}

}  // namespace
}  // namespace GameTesting
