// The program's game in a real window: boots it at a size, opens the window (off screen where there
// is no display), and runs frames as the window loop does.
#pragma once

#include <memory>
#include <string>

#include "platform/app/window.h"
#include "tests/e2e/program_game_boot.h"

namespace E2E {

class ProgramWindowFixture : public ProgramBootFixture {
protected:
    // Boots the windowed program at `width` x `height` and runs its frames until the level waits for
    // the tap; null, with the reason in `error`, where no window opens.
    std::unique_ptr<Platform::Window> OpenAtTapToStart(int width, int height, std::string& error);
    // `count` frames of the window loop: its events, a tick, the picture.
    void Frames(Platform::Window& window, int count);
};

}  // namespace E2E
