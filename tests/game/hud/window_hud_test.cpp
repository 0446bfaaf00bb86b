// The HUD in a real window with the GL backend, each screen in turn at 9:16, 9:19.5 and 3:4 over a
// stand-in field: every picture is drawn (not blank), written as a PNG to look at, with no GL error.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/hud/hud_layout.h"
#include "game/hud/settings_control.h"
#include "hud_fixture.h"
#include "hud_states.h"
#include "platform/app/screenshot.h"
#include "platform/app/window.h"
#include "platform/engine/node.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_meshes.h"
#include "platform/render/renderer.h"

using namespace Platform;
using namespace Game;

namespace {

// A field like the game's, so the HUD is judged over snow and fighters: the own team (warm) near,
// the bots (cool) far.
void StandInField() {
    // The camera stands above and behind the near end of the field and looks down along +z, so the
    // row at z = 3 shows large at the bottom of the picture and the row at z = 14 small above it.
    Node* cameraNode = CreateNode("Camera");
    cameraNode->SetPosition({0, 11, -6.5f});
    cameraNode->LookAt({0, 0, 7.5f});
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->backgroundColor = {0.72f, 0.85f, 0.98f, 1};
    Node* sun = CreateNode("Sun");
    sun->SetRotation(LookRotation(SafeNormalize(Vector3(0.4f, -1.0f, 0.6f))));
    sun->AddComponent<DirectionalLight>();
    Node* ground = CreateNode("Ground");
    ground->SetPosition({0, 0, 9});
    ground->AddComponent<MeshRenderer>(ProceduralMeshes::Plane({8, 18}),
                                       Material::Lit({0.93f, 0.96f, 1.0f, 1}));
    for (int i = 0; i < 6; ++i) {
        const bool own = i < 3;
        Node* fighter = CreateNode(own ? "Fighter" : "Bot");
        // The remainder picks the column and the half picks the row: i = 4 is a bot with i % 3 =
        // 1, so it stands at x = 0, z = 14.
        fighter->SetPosition({-2.5f + 2.5f * static_cast<float>(i % 3), 1, own ? 3.0f : 14.0f});
        fighter->AddComponent<MeshRenderer>(
            ProceduralMeshes::Shared(PrimitiveType::Capsule),
            Material::Lit(own ? Color{0.92f, 0.35f, 0.2f, 1} : Color{0.35f, 0.4f, 0.9f, 1}));
    }
}

// Works on its own copy, so the caller's name stays as it was. "9x19.5" becomes "9x19_5", which
// leaves the dot before "png" as the one in the file name.
std::string FileId(std::string name) {
    for (char& c : name)
        if (c == ' ' || c == ':' || c == '.') c = '_';
    return name;
}

class WindowHudTest : public Testing::HudFixture {
protected:
    void Frames(Window& window, int count) {
        for (int i = 0; i < count; ++i) {
            // One turn is a whole frame: the window's events go in first, then the engine ticks,
            // then the result is presented.
            window.PumpEvents();
            Tick();
            window.Present();
        }
    }
};

TEST_F(WindowHudTest, EveryScreenIsDrawnAtEveryAspect) {
    struct Size {
        const char* name;
        int width, height;
    };
    const Size sizes[] = {{"9x16", 540, 960}, {"9x19.5", 540, 1170}, {"3x4", 600, 800}};
    // The widgets outlive the loop: the field and the HUD are built once and drawn again in each
    // later window.
    HudWidgets hud;
    bool built = false;
    for (const Size& size : sizes) {
        WindowOptions options;
        options.width = size.width;
        options.height = size.height;
        options.allowOffscreen = true;
        std::string error;
        std::unique_ptr<Window> window = Window::Open(engine(), options, error);
        // The skip leaves the test at once, so a machine without a display reports a skip and not
        // a failure.
        if (!window) GTEST_SKIP() << "No display for the window test: " << error;
        Renderer* renderer = Renderer::Current();
        ASSERT_NE(renderer, nullptr);
        // The sink comes from the renderer that is current after this open, so it has to be set
        // again for each window.
        ui->SetDrawSink(&renderer->UiSink());
        if (!built) {
            StandInField();
            hud = BuildHud();
            built = true;
        }
        for (const Testing::Shown& state : Testing::States()) {
            SCOPED_TRACE(std::string(size.name) + ", " + state.name);
            // The HUD is shared by all states, so panels left over from the previous one must go
            // before the next is shown.
            Testing::HideAll(hud);
            state.show(hud);
            // Set after the state is shown, so the picture has a partly filled ring whatever fill
            // the state itself gave it.
            hud.losePanel.revivalCircleImage->SetFillAmount(0.62f);
            // Both switches' looks: sound off, vibration on.
            SettingsControl& settings = *hud.gameScreen.settings;
            settings.soundIcon->SetSprite(settings.soundOffSprite);
            Frames(*window, 3);
            int width = 0, height = 0;
            std::vector<uint8_t> rgba;
            ASSERT_TRUE(renderer->ReadPixels(width, height, rgba));
            ASSERT_EQ(width, size.width);
            ASSERT_EQ(height, size.height);
            std::set<uint32_t> colours;
            // Samples every fifth pixel, as a step of 20 bytes is five RGBA pixels, and packs red,
            // green and blue into one number without alpha. A 540 x 960 frame gives 103,680
            // samples, while one flat colour would give a set of size 1.
            for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 5)
                colours.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
            EXPECT_GT(colours.size(), 200u) << "the frame is blank or nearly so";
            EXPECT_GT(renderer->LastFrame().uiCommands, 10);
            std::string writeError;
            const std::string path = std::string(SNOWFIGHT_BINARY_DIR) + "/hud_" + FileId(state.name) + "_" +
                                     FileId(size.name) + ".png";
            EXPECT_TRUE(SaveScreenshot(*renderer, path, writeError)) << writeError;
        }
        // Checked once per window, after all its states, so a failure here names no single state.
        EXPECT_EQ(renderer->Backend().ErrorCount(), 0);
    }
    EXPECT_FALSE(log().Contains(LogLevel::Error, "GL error"));
    EXPECT_FALSE(log().Contains(LogLevel::Error, "Shader"));
}

}  // namespace
