// A steady match frame in which nothing is made or destroyed allocates nothing: bots running and turning,
// a held fighter charging and aiming, pickups spinning and pulsing, the HUD laid out.
#include <gtest/gtest.h>

#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "platform/engine/object.h"
#include "platform/storage/prefs.h"
#include "support/allocation_counter.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;

class SteadyMatchFrameTest : public GameFixture {};

TEST_F(SteadyMatchFrameTest, AllocatesNothing) {
    Platform::Prefs::SetInt("LevelIndex", 7);  // six bots, three fighters, obstacles on both halves
    TestScene scene = BuildTestScene();
    Advance(3);
    Click(*scene.hud.tapToStart);
    GameController& game = *scene.game;
    // Nothing may end a run leg while we count: every scheduled attack is far off.
    for (const auto& bot : game.BotControllerList) {
        bot->CancelInvoke();
        bot->Invoke("Attack", 60, [] {});
    }
    for (const auto& fighter : game.CharacterControllerList) fighter->GetBotController()->CancelInvoke();
    CharacterController& held = *game.CharacterControllerList[0];
    Press(ScreenOf(held.GetNode().Position() + Platform::Vector3(0, 0.8f, 0)));
    Advance(0.5f);  // the held snowball shows, the queues reach their sizes
    ASSERT_TRUE(held.IsTouched());

    const size_t objects = Platform::ObjectTable::LiveCount();
    size_t allocations;
    {
        Testing::AllocationCounter counter;
        Tick(60);
        allocations = counter.Count();
    }
    EXPECT_EQ(Platform::ObjectTable::LiveCount(), objects) << "nothing was made or destroyed";
    EXPECT_EQ(allocations, 0u);
    for (const auto& bot : game.BotControllerList) EXPECT_TRUE(bot->IsRunning());
}

}  // namespace
}  // namespace GameTesting
