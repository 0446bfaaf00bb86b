// The authored game scene under test, loaded as the program loads it: its controls found by the names
// the HUD gives them and pressed by taps, its store swiped page by page, a match brought to its end.
#pragma once

#include <string_view>

#include "game/match/game_controller.h"
#include "tests/game/support/game_fixture.h"

namespace Platform {
class Button;
}

namespace GameTesting {

class GameSceneFixture : public GameFixture {
protected:
    // Loads "Game" and waits until its first level asks for the tap.
    Game::GameController& LoadGame();
    static Game::GameController& Game() { return *Game::GameController::Instance(); }

    // The HUD's control of that name, shown or not.
    static Platform::Button& ButtonNamed(std::string_view name);
    void ClickButton(std::string_view name);

    // Ticks until the level waits for the tap, and every fighter stands at its point.
    void WaitForTapToStart();
    void TapToStart();
    // From the tap: every fighter falls, or every bot does.
    void LoseTheMatch();
    void WinTheMatch();

    // Opens the store from the game screen and swipes, as a player does, to `page`.
    void OpenStoreOnPage(int page);
    void SwipeToNextPage();
};

}  // namespace GameTesting
