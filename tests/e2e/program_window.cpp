// ProgramWindowFixture: the windowed program booted at a size and framed up to the tap to start.
#include "tests/e2e/program_window.h"

#include "game/match/game_controller.h"

namespace E2E {

// Boots the game, opens a window on its engine and runs whole frames until the level waits for a
// tap. A frame pumps the window's events, ticks the game and then presents, so input is taken in
// before the tick.
std::unique_ptr<Platform::Window> ProgramWindowFixture::OpenAtTapToStart(int width, int height,
                                                                         std::string& error) {
    Boot(width, height, false);
    Platform::WindowOptions options;
    options.width = width;
    options.height = height;
    options.allowOffscreen = true;
    std::unique_ptr<Platform::Window> window = Platform::Window::Open(engine(), options, error);
    if (!window) return nullptr;
    // The controller may not exist in the first frames, so Instance is tested first. After 600
    // frames the window is returned anyway; callers check the state.
    for (int frame = 0; frame < 600 && !(Game::GameController::Instance() &&
                                         Game().GetGameState() == Game::GameState::TapToStart);
         ++frame)
        Frames(*window, 1);
    return window;
}

void ProgramWindowFixture::Frames(Platform::Window& window, int count) {
    for (int i = 0; i < count; ++i) {
        window.PumpEvents();
        Tick();
        window.Present();
    }
}

}  // namespace E2E
