// The game in a real window at the three phone shapes: the level is framed and drawn, and a held
// fighter shows its aura, power bar and aiming line, with a ring round a bot it aims at. Writes the pictures
// into the build folder.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "game/hud/ui_controller.h"
#include "platform/app/screenshot.h"
#include "platform/app/window.h"
#include "platform/engine/log.h"
#include "platform/render/line_renderer.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "tests/e2e/program_window.h"

namespace E2E {
namespace {

using namespace Game;
using Platform::LogLevel;

class WindowProgramGameTest : public ProgramWindowFixture {
protected:
    // Distinct colours in a sample of the last frame: a blank or flat picture has very few.
    static size_t Colours() {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        if (!Platform::Renderer::Current()->ReadPixels(w, h, rgba)) return 0;
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 5)
            colours.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
        return colours.size();
    }
    void Save(const std::string& name) {
        std::string error;
        EXPECT_TRUE(Platform::SaveScreenshot(*Platform::Renderer::Current(),
                                             std::string(SNOWFIGHT_BINARY_DIR) + "/" + name + ".png", error))
            << error;
    }
};

TEST_F(WindowProgramGameTest, TheLevelIsFramedOnEveryPhoneShapeAndAHeldFighterShowsItsAim) {
    const struct { int width, height; } screens[] = {{540, 960}, {540, 1170}, {600, 800}};
    for (const auto& s : screens) {
        const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
        std::string error;
        std::unique_ptr<Platform::Window> window = OpenAtTapToStart(s.width, s.height, error);
        if (!window) GTEST_SKIP() << "No display for the window test: " << error;
        ASSERT_EQ(Game().GetGameState(), GameState::TapToStart) << size;
        Frames(*window, 20);
        EXPECT_GT(Colours(), 60u) << size;
        Save("game_" + size);

        Click(*Game().GetUIController()->_startPanel->GetComponentInChildren<Platform::Button>());
        CharacterController& fighter = *Game().CharacterControllerList[0];
        Finger().InjectPress(ScreenOf(fighter.GetNode().Position() + Platform::Vector3(0, 0.8f, 0)));
        Frames(*window, 50);
        EXPECT_TRUE(fighter.IsTouched()) << size;
        Save("game_held_" + size);
        // Dragged into a bot's lane, the line turns green and rings the bot.
        for (int frame = 0; frame < 30; ++frame) {  // the bot runs: the finger follows its lane
            const Platform::Vector3 bot = Game().BotControllerList[0]->GetNode().Position();
            Finger().InjectMove(ScreenOf(Platform::Vector3(bot.x, 0, fighter.GetNode().Position().z)));
            Frames(*window, 1);
        }
        EXPECT_TRUE(fighter._aimRing->Enabled()) << size;
        Save("game_aim_on_bot_" + size);
        Finger().InjectRelease(ScreenOf(fighter.GetNode().Position()));
        Frames(*window, 10);
        EXPECT_FALSE(log().Contains(LogLevel::Error, "GL error")) << size;
        EXPECT_EQ(log().Count(LogLevel::Error), 0) << size;
        window.reset();
        Restart();
    }
}

}  // namespace
}  // namespace E2E
