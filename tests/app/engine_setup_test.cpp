// The program's engine set-up: the screen of the --window size, headless included, from the start.
#include "app/engine_setup.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/input/pointer.h"
#include "platform/render/camera.h"

TEST(EngineSetupTest, TheScreenIsTheWindowSizeBeforeAnyFrame) {
    for (const bool headless : {true, false}) {
        Platform::Engine engine;
        App::AddSystems(engine, headless, 768, 1024);
        auto* camera = Platform::CreateNode("Camera")->AddComponent<Platform::Camera>();
        EXPECT_EQ(camera->PixelSize(), Platform::Vector2(768, 1024)) << headless;
        EXPECT_EQ(Platform::Pointer::ScreenSize(), Platform::Vector2(768, 1024)) << headless;
    }
}
