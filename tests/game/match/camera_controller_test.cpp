// Camera framing: the three aspect classes and their borders, and the un-touch field's place for each.
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;

// Checks how a screen's width over height is sorted into an aspect class, first as a plain
// function call, then through a whole scene. The second test depends on order: the screen size is
// set before the scene is built, because the class is fixed at creation, while the un-touch field
// moves only when a resize is requested.
class CameraControllerTest : public GameFixture {};

TEST_F(CameraControllerTest, AspectsFallIntoTheirClassesAndOthersKeepTheOneTheyHad) {
    const struct {
        float aspect;
        AspectRatio expected;
    } cases[] = {
        {9.0f / 19.5f, AspectRatio::Aspect_9_18}, {0.4f, AspectRatio::Aspect_9_18},
        {0.5f, AspectRatio::Aspect_9_16},         {9.0f / 16.0f, AspectRatio::Aspect_9_16},
        {0.7f, AspectRatio::Aspect_3_4},          {0.75f, AspectRatio::Aspect_3_4},
        {2.0f / 3.0f, AspectRatio::Aspect_9_18},  {0.8f, AspectRatio::Aspect_9_18},
        {16.0f / 9.0f, AspectRatio::Aspect_9_18}, {0.39f, AspectRatio::Aspect_9_18},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CameraController::ClassifyAspect(c.aspect, AspectRatio::Aspect_9_18), c.expected)
            << c.aspect;
    // The table passes Aspect_9_18 as the previous class, so its out-of-range rows expect that
    // value. Repeating 2/3 with Aspect_3_4 shows that the result is the argument handed back.
    EXPECT_EQ(CameraController::ClassifyAspect(2.0f / 3.0f, AspectRatio::Aspect_3_4),
              AspectRatio::Aspect_3_4);
}

TEST_F(CameraControllerTest, TheCameraIsClassifiedWhenItIsCreatedAndMovesTheUnTouchFieldOnRequest) {
    // Width over height gives about 0.46, 0.5625 and 0.75, one screen for each class.
    const struct {
        int width, height;
        AspectRatio expected;
    } screens[] = {{540, 1170, AspectRatio::Aspect_9_18},
                   {540, 960, AspectRatio::Aspect_9_16},
                   {600, 800, AspectRatio::Aspect_3_4}};
    for (const auto& s : screens) {
        SetScreen(s.width, s.height);
        TestScene scene = BuildTestScene();
        EXPECT_TRUE(log().Contains(Platform::LogLevel::Info, "Camera aspect"));
        EXPECT_EQ(scene.cameraController->CurrentAspectRatio(), s.expected) << s.width << "x" << s.height;
        scene.cameraController->ResizeCameraByAspectRatio();
        // The enum value is the index into the poses, so both must keep the same order.
        EXPECT_EQ(scene.unTouchField->Position(),
                  scene.cameraController->_posesForUnTouchField[static_cast<size_t>(s.expected)]);
        RestartGame();
    }
}

}  // namespace
}  // namespace GameTesting
