// The demo on the headless engine: a press on the ball picks it by ray and drags it over the ground,
// every press plays the burst, the tether turns green while held, and the button counts clicks, saved.
#include <gtest/gtest.h>

#include "platform/app/demo/demo_scene.h"
#include "platform/engine/node.h"
#include "platform/input/pointer_input.h"
#include "platform/input/pointer_script.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

// Drives the demo with scripted pointer events and checks the scene objects once the engine has
// ticked. ScreenOf projects a world point through the demo's camera, a script hands that point to
// the engine's PointerInput, and the next Tick lets the scene react. The scene is built on the
// current engine, so after Restart demo has to be pointed at a newly built one.
class DemoTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        demo = &BuildDemo(engine());
        Tick(3);
    }
    Vector2 ScreenOf(const Vector3& world) const { return Vector2(demo->camera->WorldToScreenPoint(world)); }
    // Makes a new script on every call over the same PointerInput, so a press from one call and a
    // move from the next still form one gesture.
    PointerScript Script() { return PointerScript(*engine().GetSystem<PointerInput>()); }
    DemoScene* demo = nullptr;
};

TEST_F(DemoTest, APressOnTheBallDragsItOverTheGroundAndTheTetherTurnsGreen) {
    Script().InjectPress(ScreenOf(demo->ball->Position()));
    Tick();
    EXPECT_TRUE(demo->burst->IsPlaying());
    EXPECT_EQ(demo->line->material->GetColor("_Color"), Color(0, 255, 0, 1));
    Script().InjectMove(ScreenOf({2, 0, 3}));
    Tick();
    EXPECT_NEAR(demo->ball->Position().x, 2, 1e-3f);
    // The pointer aims at the ground, y = 0, yet the ball's centre stays half a unit above it.
    EXPECT_NEAR(demo->ball->Position().y, 0.5f, 1e-3f);
    EXPECT_NEAR(demo->ball->Position().z, 3, 1e-3f);
    EXPECT_EQ(demo->line->GetPosition(1), demo->ball->Position());
    Script().InjectRelease(ScreenOf({2, 0, 3}));
    Tick();
    EXPECT_NE(demo->line->material->GetColor("_Color"), Color(0, 255, 0, 1));
    // Once let go, the ball stays where it was dropped.
    Script().InjectMove(ScreenOf({-2, 0, 1}));
    Tick();
    EXPECT_NEAR(demo->ball->Position().x, 2, 1e-3f);
}

TEST_F(DemoTest, APressBesideTheBallPlaysTheBurstButMovesNothing) {
    const Vector3 start = demo->ball->Position();
    Script().InjectPress(ScreenOf({-3, 0, 6}));
    Tick();
    EXPECT_TRUE(demo->burst->IsPlaying());
    // The burst is moved to the pressed ground point, x = -3.
    EXPECT_NEAR(demo->burst->GetNode().Position().x, -3, 1e-2f);
    Script().InjectMove(ScreenOf({1, 0, 1}));
    Tick();
    EXPECT_EQ(demo->ball->Position(), start);
}

TEST_F(DemoTest, TheButtonCountsClicksAndTheCountIsKeptForTheNextRun) {
    // ScreenRect is already in screen coordinates, so its centre skips the camera projection.
    const Vector2 button = demo->button->GetNode().GetComponent<RectNode>()->ScreenRect().Center();
    for (int i = 0; i < 2; ++i) {
        Script().InjectPress(button);
        Tick();
        Script().InjectRelease(button);
        Tick();
    }
    EXPECT_EQ(demo->clicks, 2);
    EXPECT_EQ(demo->counterText->GetText(), "Clicks: 2");
    EXPECT_EQ(store().GetInt("DemoClicks", 0), 2);

    Restart();
    demo = &BuildDemo(engine());
    Tick();
    EXPECT_EQ(demo->clicks, 2);
    EXPECT_EQ(demo->counterText->GetText(), "Clicks: 2");
}

}  // namespace
