// The authored game scene's test fixture: loading, the controls by name, the store's swipes, the ends.
#include "tests/game/support/game_scene_fixture.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "game/hud/ui_controller.h"
#include "game/scene/game_scene.h"
#include "game/store/scrolling_store_pages.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_node.h"

namespace GameTesting {

using namespace Game;

// Brings the authored scene to the state a test wants, through taps and swipes where the HUD has a
// control for it. LoadGame comes first and leaves the level waiting for its tap; LoseTheMatch and
// WinTheMatch start from exactly there, as both begin with TapToStart. The controller is looked up
// anew on each use, so the fixture keeps no pointer into the scene.
GameController& GameSceneFixture::LoadGame() {
    RegisterGameScene(engine());
    EXPECT_TRUE(engine().LoadScene("Game"));
    WaitForTapToStart();
    return Game();
}

Platform::Button& GameSceneFixture::ButtonNamed(std::string_view name) {
    std::vector<Platform::Button*> buttons;
    Game().GetUIController()->GetNode().GetComponentsInChildren<Platform::Button>(buttons, true);
    for (Platform::Button* button : buttons)
        if (button->GetNode().Name() == name) return *button;
    // A reference has to be returned, so an unknown name marks the test failed and hands back the
    // first button found; the HUD must have at least one.
    ADD_FAILURE() << "the HUD has no control named " << name;
    return *buttons.front();
}

void GameSceneFixture::ClickButton(std::string_view name) {
    Click(ButtonNamed(name));
}

void GameSceneFixture::WaitForTapToStart() {
    // The limit of 600 frames turns a level that never becomes ready into a failed assert instead
    // of an endless loop.
    for (int frame = 0; frame < 600 && Game().GetGameState() != GameState::TapToStart; ++frame) Tick();
    ASSERT_EQ(Game().GetGameState(), GameState::TapToStart);
    Advance(3);  // the other fighters reach their points too
}

void GameSceneFixture::TapToStart() {
    Click(*Game().GetUIController()->_startPanel->GetComponentInChildren<Platform::Button>());
    ASSERT_EQ(Game().GetGameState(), GameState::GamePlay);
}

void GameSceneFixture::LoseTheMatch() {
    TapToStart();
    // The list is indexed and its size read again on every pass, so no iterator is held while Dead
    // runs game code. Fighters already dead are skipped.
    for (size_t i = 0; i < Game().CharacterControllerList.size(); ++i)
        if (CharacterController* fighter = Game().CharacterControllerList[i].Get(); !fighter->IsDead())
            fighter->Dead({0, 0, -1});
    Tick();
    ASSERT_EQ(Game().GetGameState(), GameState::GameOver);
    ASSERT_FALSE(Game().IsWin());
}

void GameSceneFixture::WinTheMatch() {
    TapToStart();
    for (size_t i = 0; i < Game().BotControllerList.size(); ++i)
        if (BotController* bot = Game().BotControllerList[i].Get(); !bot->IsDead()) bot->Dead({0, 0, 1});
    // The outcome is read one frame after the last bot falls, which gives the controller an update
    // in which to end the match.
    Tick();
    ASSERT_EQ(Game().GetGameState(), GameState::GameOver);
    ASSERT_TRUE(Game().IsWin());
}

void GameSceneFixture::OpenStoreOnPage(int page) {
    ClickButton("Store Button");
    Tick();
    // Page 0 is the one shown on opening and takes no swipe; page 2 takes two, each with its own
    // glide.
    for (int i = 0; i < page; ++i) SwipeToNextPage();
}

void GameSceneFixture::SwipeToNextPage() {
    std::vector<ScrollingStorePages*> found;
    Game().GetUIController()->GetNode().GetComponentsInChildren<ScrollingStorePages>(found, true);
    ASSERT_EQ(found.size(), 1u);
    SwipeLeft(*found[0]->GetNode().GetComponent<Platform::RectNode>(), 80);
}

}  // namespace GameTesting
