// The whole game as the program starts it: the program's engine systems, the boot, the game scene, a
// data folder of its own, and the scripted finger on the screen.
#pragma once

#include <filesystem>
#include <memory>

#include "game/match/game_controller.h"
#include "platform/audio/audio_backend.h"
#include "platform/engine/math.h"
#include "platform/input/pointer_script.h"
#include "support/engine_fixture.h"

namespace E2E {

class ProgramBootFixture : public Testing::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers and loads the boot on an engine with the program's systems (headless: the null
    // backends; a window test swaps in its own).
    void Boot(int width = 540, int height = 960, bool headless = true,
              std::unique_ptr<Platform::AudioBackend> soundOutput = nullptr);
    // Ticks until the level waits for the tap (at most `seconds`); false if it never does.
    bool WaitForTapToStart(float seconds = 10);
    Game::GameController& Game() const { return *Game::GameController::Instance(); }
    const std::filesystem::path& DataFolder() const { return _dataFolder; }

    Platform::PointerScript& Finger() { return *_finger; }
    // A tap on the middle of a widget, laid out first.
    void Click(const Platform::Component& widget);
    static Platform::Vector2 ScreenOf(const Platform::Vector3& world);

private:
    std::filesystem::path _dataFolder;
    std::unique_ptr<Platform::PointerScript> _finger;
};

}  // namespace E2E
