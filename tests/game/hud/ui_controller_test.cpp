// The HUD: panels and their side effects, texts, the level strip and setting icons, the revival
// countdown, and the rewards of the win and lose panels through the ads bridge.
#include <gtest/gtest.h>

#include <memory>

#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "platform/storage/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/sdk_doubles.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::Prefs;

// Drives the UI controller inside a complete test scene and reads its widgets directly. Tests of
// plain display build the scene and let a frame pass; those about a fight go through Playing(),
// which also taps past the start panel and quiets the fighters. Fights are decided by calling
// Dead() on a fighter, which brings up the win or lose panel. The ads double goes in before the
// scene is built, and a reward is read only after WatchToTheEnd() and one more frame.
class UIControllerTest : public GameFixture {
protected:
    ThreadedAdsSdk& InstallAds() {
        auto sdk = std::make_unique<ThreadedAdsSdk>();
        // Taken before the move. Moving the pointer hands over ownership but leaves the object
        // where it is, so the reference holds for as long as this SDK stays installed.
        ThreadedAdsSdk& ads = *sdk;
        Platform::Ads::Install(std::move(sdk));
        ads.videoLoaded = true;
        return ads;
    }
    TestScene Playing(const TestSceneOptions& options = {}) {
        TestScene scene = BuildTestScene(options);
        Advance(3);
        Click(*scene.hud.tapToStart);
        QuietAllBut(*scene.game, nullptr);
        return scene;
    }
    // Turns the strip into sprite names in cell order, so that one comparison covers all cells and
    // a failure prints the whole strip.
    static std::vector<std::string> Strip(const UIController& ui) {
        std::vector<std::string> cells;
        for (const auto& cell : ui._levelsImages) cells.push_back(cell->GetSprite().name);
        return cells;
    }
};

TEST_F(UIControllerTest, AResetHidesEveryPanelAndTheBossNoticeAndOffersTheFiveTimesButton) {
    TestScene scene = BuildTestScene();
    Tick();
    UIController& ui = *scene.ui;
    // Everything is first put into the opposite of its reset state, panels and notice on and
    // button off; otherwise a reset that did nothing could pass.
    for (UIPanels panel : {UIPanels::TapToStartPanel, UIPanels::WinPanel, UIPanels::LosePanel,
                           UIPanels::TutorialPanel, UIPanels::StorePanel})
        ui.ActivePanel(true, panel);
    ui.ActiveBossText();
    ui._x5CoinsButton->SetActive(false);
    ui.ResetUI();
    for (const auto* panel :
         {&ui._startPanel, &ui._winPanel, &ui._losePanel, &ui._tutorialPanel, &ui._storePanel})
        EXPECT_FALSE((*panel)->ActiveSelf()) << (*panel)->Name();
    EXPECT_FALSE(ui._bossText->GetNode().ActiveSelf());
    EXPECT_TRUE(ui._x5CoinsButton->ActiveSelf());
}

TEST_F(UIControllerTest, TheHintMarkersFollowTheHintPanelOnLivingFightersOnly) {
    // Saved before the scene is built, because the level decides how many fighters there are.
    // Three leave a living one on either side of the dead one, so a loop that stopped at the dead
    // fighter would show.
    Prefs::SetInt("LevelIndex", 6);  // three fighters
    TestScene scene = Playing();
    GameController& game = *scene.game;
    UIController& ui = *scene.ui;
    game.CharacterControllerList[1]->Dead({0, 0, -1});
    ui.ActivePanel(true, UIPanels::TutorialPanel);
    EXPECT_TRUE(game.CharacterControllerList[0]->CanvasForTutorial()->ActiveSelf());
    EXPECT_FALSE(game.CharacterControllerList[1]->CanvasForTutorial()->ActiveSelf());
    EXPECT_TRUE(game.CharacterControllerList[2]->CanvasForTutorial()->ActiveSelf());
    // Hiding is checked on all fighters, the dead one included, whose marker was never shown.
    ui.ActivePanel(false, UIPanels::TutorialPanel);
    for (const auto& fighter : game.CharacterControllerList)
        EXPECT_FALSE(fighter->CanvasForTutorial()->ActiveSelf());
}

TEST_F(UIControllerTest, TheLevelTextsAndTheStripShowWhereThePlayerStands) {
    TestScene scene = BuildTestScene();
    Tick();
    UIController& ui = *scene.ui;
    // One number feeds four texts: 7 goes into both current-level texts, and 7 + 1 into both
    // next-level ones.
    ui.SetLevelText(7);
    EXPECT_EQ(ui._levelText->GetText(), "LEVEL 7");
    EXPECT_EQ(ui._currentLevelFirstText->GetText(), "7");
    EXPECT_EQ(ui._currentLevelSecondText->GetText(), "7");
    EXPECT_EQ(ui._nextLevelFirstText->GetText(), "8");
    EXPECT_EQ(ui._nextLevelSecondText->GetText(), "8");
    ui.SetLevelComplete(0);
    EXPECT_EQ(Strip(ui), (std::vector<std::string>{"current", "locked", "locked", "locked", "locked"}));
    // The strip has five cells, so 6 is past one full strip by 1: the first cell is unlocked, the
    // second is current and the rest are locked.
    ui.SetLevelComplete(6);
    EXPECT_EQ(Strip(ui), (std::vector<std::string>{"unlocked", "current", "locked", "locked", "locked"}));
    EXPECT_EQ(ui._currentSettingImage->GetSprite().name, "Snow");
    EXPECT_EQ(ui._nextSettingImage->GetSprite().name, "SharpRocks");
    // Set before the call that refreshes the icons. Index 4 shows RoundRocks, and the icon after
    // it is Snow again, the one that was current above.
    Prefs::SetInt("CurrentSettingIndex", 4);
    ui.SetLevelComplete(24);
    EXPECT_EQ(ui._currentSettingImage->GetSprite().name, "RoundRocks");
    EXPECT_EQ(ui._nextSettingImage->GetSprite().name, "Snow") << "the last setting wraps to the first";
}

TEST_F(UIControllerTest, TheRevivalCountdownRunsThreeSecondsAndStartsAfreshAfterARevival) {
    ThreadedAdsSdk& ads = InstallAds();
    TestSceneOptions options;
    options.withAds = true;
    TestScene scene = Playing(options);
    UIController& ui = *scene.ui;
    GameController& game = *scene.game;
    game.CharacterControllerList[0]->Dead({0, 0, -1});
    EXPECT_EQ(ui._timeCounterText->GetText(), "3");
    EXPECT_FLOAT_EQ(ui._revivalCircleImage->FillAmount(), 1);
    Advance(0.5f);
    // The text shows whole seconds left, rounded down: 3 - 0.5 = 2.5 reads "2", and a second later
    // 1.5 reads "1".
    EXPECT_EQ(ui._timeCounterText->GetText(), "2");
    // The circle empties evenly, so half a second of three leaves about 0.833. The tolerance of
    // 0.02 is worth 0.06 seconds, which leaves room for frame steps.
    EXPECT_NEAR(ui._revivalCircleImage->FillAmount(), 1 - 0.5f / 3, 0.02f);
    Advance(1.0f);
    EXPECT_EQ(ui._timeCounterText->GetText(), "1");
    Click(*scene.hud.revive);
    // The tap on revive only starts the video; the game is expected back in play after it has been
    // watched to the end and a frame has run.
    ads.WatchToTheEnd();
    Tick();
    EXPECT_EQ(game.GetGameState(), GameState::GamePlay);
    EXPECT_FALSE(ui._revivalCircleImage->GetNode().ActiveSelf());
    EXPECT_EQ(ui._timeCounterText->GetText(), "1") << "the countdown stopped where it was";

    // The first countdown left the text at "1" and the circle hidden, so this second death shows
    // that text, fill and visibility are all set anew.
    game.CharacterControllerList[0]->Dead({0, 0, -1});
    EXPECT_EQ(ui._timeCounterText->GetText(), "3");
    EXPECT_FLOAT_EQ(ui._revivalCircleImage->FillAmount(), 1);
    EXPECT_TRUE(ui._revivalCircleImage->GetNode().ActiveSelf());
    // A tenth of a second more than the countdown lasts, so its end has been reached for certain.
    Advance(3.1f);
    EXPECT_EQ(ui._timeCounterText->GetText(), "0");
    EXPECT_FALSE(ui._revivalCircleImage->GetNode().ActiveSelf());
    EXPECT_EQ(game.GetGameState(), GameState::GameOver) << "the end of the countdown changes nothing else";
    EXPECT_TRUE(ui._losePanel->ActiveSelf());

    // The circle is gone by now, but the lose panel is still open and its revive button has to
    // keep working.
    Click(*scene.hud.revive);
    ads.WatchToTheEnd();
    Tick();
    EXPECT_EQ(game.GetGameState(), GameState::GamePlay) << "a video after the countdown still revives";
}

TEST_F(UIControllerTest, WinningLevelThreePaysSeventyAndFiveTimesMoreForAVideo) {
    ThreadedAdsSdk& ads = InstallAds();
    // Both values count from zero, so 2 is the third level. They are saved before Playing() builds
    // the scene that reads them.
    Prefs::SetInt("CurrentLevel", 2);
    Prefs::SetInt("LevelIndex", 2);
    TestSceneOptions options;
    options.withAds = true;
    TestScene scene = Playing(options);
    GameController& game = *scene.game;
    UIController& ui = *scene.ui;
    for (const auto& bot : game.BotControllerList) bot->Dead({0, 0, 1});
    // An ASSERT, because the five-times button tapped below belongs to this panel and the rest
    // means nothing without it.
    ASSERT_TRUE(ui._winPanel->ActiveSelf());
    EXPECT_EQ(scene.store->Coins(), 70);
    EXPECT_EQ(ui._winCoinsText->GetText(), "+70");
    Click(*scene.hud.x5);
    EXPECT_EQ(ads.videosShown, 1);
    ads.WatchToTheEnd();
    Tick();
    // The video pays five times the prize on top of the prize itself: 5 * 70 = 350, and 70 + 350 =
    // 420. The panel's text shows the last payment, the main counter the total.
    EXPECT_EQ(scene.store->Coins(), 420);
    EXPECT_EQ(ui._winCoinsText->GetText(), "+350");
    EXPECT_EQ(ui._mainCoinsText->GetText(), "420");
    // Hidden once it has paid, so a win cannot be multiplied twice; moving on to the next level
    // brings it back.
    EXPECT_FALSE(ui._x5CoinsButton->ActiveSelf());
    Click(*scene.hud.next);
    EXPECT_TRUE(ui._x5CoinsButton->ActiveSelf()) << "offered again on the next level";
}

TEST_F(UIControllerTest, TheBarFillMovesToItsValueInThreeTenthsOfASecond) {
    TestScene scene = BuildTestScene();
    Tick();
    Platform::Image& bar = *scene.ui->_fillAmount;
    // Starts from a known value, so the halfway point can be worked out: after 0.15 of 0.3 seconds
    // the fill should be near half of 0.6. The tolerance of 0.04 equals 0.02 seconds of an even
    // movement.
    bar.SetFillAmount(0);
    scene.ui->SetBarFillAmount(0.6f);
    Advance(0.15f);
    EXPECT_NEAR(bar.FillAmount(), 0.3f, 0.04f);
    // Brings the total to 0.35 seconds, past the end of the movement, where the fill must rest on
    // its target without overshooting.
    Advance(0.2f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.6f);
}

}  // namespace
}  // namespace GameTesting
