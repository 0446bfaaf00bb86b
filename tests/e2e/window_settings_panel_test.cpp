// The settings panel as a player opens it: in a real window, the mouse clicks the gear and then the
// music switch through SDL's own event queue. Writes the pictures into the build folder.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/hud/settings_control.h"
#include "platform/app/screenshot.h"
#include "platform/app/window.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/render/renderer.h"
#include "platform/storage/prefs.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/ui_system.h"
#include "tessel/audio/audio_group_manager.h"
#include "tests/e2e/program_window.h"

namespace E2E {
namespace {

using namespace Game;

// Drives the settings menu with synthetic mouse events at two window sizes. Each click is aimed at
// a widget's laid-out rectangle, pushed onto SDL's queue and taken in by the frames run
// afterwards, so it travels through the window's event pump. The test opens the menu from the
// gear, turns the music off and on again, and compares the stored preference at both steps, with
// the audio group's mute checked while it is off.
class WindowSettingsPanelTest : public ProgramWindowFixture {
protected:
    // A left click of the mouse on the middle of a widget, as SDL reports one (its y grows downwards).
    void ClickWithMouse(Platform::Window& window, const Platform::Node& widget, int height) {
        // Layout runs before the rectangle is read, so the click aims at where the widget is now,
        // even in a menu that has only just opened.
        Platform::UiSystem::Current()->Layout();
        const Platform::Vector2 at = widget.GetComponent<Platform::RectNode>()->ScreenRect().Center();
        // Screen rectangles measure y upwards and SDL downwards, so in a 960 high window a centre
        // at y 900 is clicked at y 60.
        const int x = static_cast<int>(at.x), y = height - static_cast<int>(at.y);
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = x;
        move.motion.y = y;
        SDL_PushEvent(&move);
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.state = SDL_PRESSED;
        press.button.clicks = 1;
        press.button.x = x;
        press.button.y = y;
        SDL_PushEvent(&press);
        // The press gets frames of its own before the release is queued, so button down and button
        // up reach the game in different ticks.
        Frames(window, 2);
        SDL_Event release = press;
        release.type = SDL_MOUSEBUTTONUP;
        release.button.state = SDL_RELEASED;
        SDL_PushEvent(&release);
        Frames(window, 2);
    }
};

TEST_F(WindowSettingsPanelTest, TheGearOpensTheSoundMusicAndVibrationSwitchesAndTheMusicOneTurnsTheTuneOff) {
    const struct { int width, height; } screens[] = {{540, 960}, {600, 800}};
    for (const auto& s : screens) {
        const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
        std::string error;
        std::unique_ptr<Platform::Window> window = OpenAtTapToStart(s.width, s.height, error);
        // Skipping leaves the whole test, so the remaining sizes are not tried either.
        if (!window) GTEST_SKIP() << "No display for the window test: " << error;
        ASSERT_EQ(Game().GetGameState(), GameState::TapToStart) << size;

        Platform::Node* gear = engine().ActiveScene().Find("Settings Button");
        Platform::Node* menu = engine().ActiveScene().Find("Settings Menu");
        ASSERT_NE(gear, nullptr);
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->ActiveInHierarchy());
        ClickWithMouse(*window, *gear, s.height);
        ASSERT_TRUE(menu->ActiveInHierarchy()) << size << ": the gear opens the switches";
        for (const char* name : {"Sound", "Music", "Vibration"})
            EXPECT_NE(menu->FindDeep(name), nullptr) << name;

        Platform::Node* music = menu->FindDeep("Music");
        ASSERT_NE(music, nullptr);
        ClickWithMouse(*window, *music, s.height);
        // The fallback of -1 tells a key that was never written from a stored 0, so this passes
        // only if the switch saved its state.
        EXPECT_EQ(Platform::Prefs::GetInt(SettingsControl::kMusicKey, -1), 0) << size;
        EXPECT_TRUE(Tessel::AudioGroupManager::Instance()->MusicGroup()->Settings().Mute()) << size;
        Frames(*window, 10);
        std::string saveError;
        EXPECT_TRUE(Platform::SaveScreenshot(
            *Platform::Renderer::Current(),
            std::string(SNOWFIGHT_BINARY_DIR) + "/settings_panel_" + size + ".png", saveError))
            << saveError;
        ClickWithMouse(*window, *music, s.height);  // back on, for the next shape's start
        EXPECT_EQ(Platform::Prefs::GetInt(SettingsControl::kMusicKey, -1), 1) << size;
        EXPECT_EQ(log().Count(Platform::LogLevel::Error), 0) << size;
        // The window was opened on the running engine, so it is closed before Restart; the next
        // size boots again and opens its own.
        window.reset();
        Restart();
    }
}

}  // namespace
}  // namespace E2E
