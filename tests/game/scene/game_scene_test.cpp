// The game scene as authored: it builds without an error, wires the match's controllers and points,
// and every template it hands the level builder comes out with the parts its components read.
#include "game/scene/game_scene.h"

#include <gtest/gtest.h>

#include "game/core/game_layers.h"
#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "game/fighters/snow_ball.h"
#include "game/hud/ui_controller.h"
#include "game/match/camera_controller.h"
#include "game/match/game_controller.h"
#include "game/match/level_manager.h"
#include "game/obstacles/destructible.h"
#include "game/obstacles/hole.h"
#include "game/obstacles/pick_up.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/storage/prefs.h"
#include "platform/ui/button.h"
#include "support/allocation_counter.h"
#include "tests/game/support/game_fixture.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::LogLevel;

// Loads the registered game scene through the engine, instead of a hand-built test scene, and
// reaches everything in it from the GameController that Load returns. The tests check the wiring,
// instantiate the level builder's templates one by one, compare collider layers with the aiming
// mask, and count allocations during a held aim. Screen size and the LevelIndex preference are
// inputs to the load, so a test that needs them sets them before calling Load. Steps that use the
// running match first advance three seconds and confirm the TapToStart state.
class GameSceneTest : public GameFixture {
protected:
    // Two frames run after the load before the controller is handed out. Callers take a fresh
    // reference from each call, as the aiming test does when it loads one level after another.
    GameController& Load() {
        RegisterGameScene(engine());
        EXPECT_TRUE(engine().LoadScene("Game"));
        Tick(2);
        return *GameController::Instance();
    }
    // Instantiates a template outside the level builder's own flow. A null result is reported
    // under the template's name, which is why callers can open their trace after the call. What is
    // built stays in the scene until the caller destroys it.
    template <class T>
    static T* Build(const Platform::Template<T>& tmpl) {
        T* built = Platform::Instantiate(tmpl);
        EXPECT_NE(built, nullptr) << tmpl.name;
        return built;
    }
    // Searches the tree under root and stops at the first collider whose own node is on the layer;
    // the root's layer alone does not count. No colliders gives false.
    static bool HasColliderOnLayer(const Platform::Node& root, int layer) {
        std::vector<Platform::Collider*> colliders;
        root.GetComponentsInChildren<Platform::Collider>(colliders, true);
        for (const auto* c : colliders)
            if (c->GetNode().Layer() == layer) return true;
        return false;
    }
};

TEST_F(GameSceneTest, TheSceneWiresItsControllersAndPointsAndBuildsLevelOne) {
    // 600 by 800 is 3:4, and it has to be set before the load for the camera checks at the end to
    // find Aspect_3_4.
    SetScreen(600, 800);
    GameController& game = Load();
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    ASSERT_NE(game.GetUIController(), nullptr);
    ASSERT_NE(game.GetStore(), nullptr);
    ASSERT_NE(game.GetCharacterMover(), nullptr);
    ASSERT_NE(game.GetCameraController(), nullptr);
    ASSERT_TRUE(game._wallBehindBots);
    LevelManager& levels = *game.GetLevelManager();
    // Minimums, not exact counts: a level with six bots and three fighters must find a start point
    // for each.
    EXPECT_GE(levels._startPointsForEnemies.size(), 6u);
    EXPECT_GE(levels._startPointsForCharacters.size(), 3u);
    EXPECT_GE(levels._spawnPointsForCoins.size(), 12u);
    // z 9 divides the field: enemy points lie beyond it, the fighters' points and the holes before
    // it. The comparisons are strict, so a point exactly on the line fails on either side.
    for (const auto& point : levels._startPointsForEnemies) EXPECT_GT(point->Position().z, 9.0f);
    for (const auto& point : levels._startPointsForCharacters) EXPECT_LT(point->Position().z, 9.0f);
    for (const auto& point : levels._enemiesPointsForObstacles) EXPECT_GT(point->Position().z, 9.0f);
    for (const auto& point : levels._charactersPointsForObstacles) EXPECT_LT(point->Position().z, 9.0f);
    for (const auto& point : levels._spawnPointsForHoles) EXPECT_LT(point->Position().z, 9.0f);
    EXPECT_EQ(levels._characterPrefabs.size(), 16u);
    EXPECT_GE(levels._botPrefabs.size(), 3u);
    EXPECT_EQ(levels.SettingsCount(), 5);
    EXPECT_GT(game.InterstitialTime, 0.0f);
    // No LevelIndex is set here, so these are the opening level's numbers: two bots against one
    // fighter.
    EXPECT_EQ(game.BotControllerList.size(), 2u);
    EXPECT_EQ(game.CharacterControllerList.size(), 1u);

    const CameraController& camera = *game.GetCameraController();
    EXPECT_EQ(camera.CurrentAspectRatio(), AspectRatio::Aspect_3_4);
    // The aspect's enum value is the index into the pose list, so the list's order has to follow
    // the enum.
    EXPECT_EQ(levels._unTouchField->Position(),
              camera._posesForUnTouchField[static_cast<size_t>(AspectRatio::Aspect_3_4)]);
}

TEST_F(GameSceneTest, EveryTemplateComesOutWithThePartsItsComponentsRead) {
    GameController& game = Load();
    LevelManager& levels = *game.GetLevelManager();
    for (const auto& tmpl : levels._characterPrefabs) {
        CharacterController& fighter = *Build(tmpl);
        SCOPED_TRACE(tmpl.name);
        EXPECT_TRUE(fighter.GetNode().CompareTag("Player"));
        EXPECT_TRUE(fighter._spine && fighter._model && fighter._powerBarGO && fighter._powerBar &&
                    fighter._shadow && fighter._stars && fighter._auraParticle && fighter._throwSpawner &&
                    fighter._snowBallSpawner && fighter._aimingLine && fighter._canvas);
        EXPECT_TRUE(fighter._snowBallPrefab);
        // Strictly greater, so that a fighter's force has room to grow; the bots' range below may
        // shrink to a single value.
        EXPECT_GT(fighter._maxForce, fighter._force);
        EXPECT_TRUE(HasColliderOnLayer(fighter.GetNode(), GameLayers::Body)) << "the touch ray's target";
        // Fighters carry a BotController too. _isBot tells the two kinds apart, so it must be
        // false here and true on the bot templates.
        const BotController* autonomous = fighter.GetNode().GetComponent<BotController>();
        ASSERT_NE(autonomous, nullptr);
        EXPECT_FALSE(autonomous->_isBot);
        EXPECT_TRUE(autonomous->_isBotActive);
        // Removed before the next template is built, so fighters do not pile up in the loaded
        // scene.
        Platform::DestroyImmediate(&fighter.GetNode());
    }
    for (const auto& tmpl : levels._botPrefabs) {
        BotController& bot = *Build(tmpl);
        SCOPED_TRACE(tmpl.name);
        EXPECT_TRUE(bot.GetNode().CompareTag("Bot"));
        EXPECT_TRUE(bot._isBot);
        EXPECT_TRUE(bot._spine && bot._model && bot._animator && bot._snowBallSpawner && bot._throwSpawner &&
                    bot._healthCounter && bot._healthCounterParent);
        EXPECT_FALSE(bot._healthCounterParent->ActiveSelf());
        EXPECT_LE(bot._minForce, bot._maxForce);
        SnowBall& ball = *Build(bot._snowBallPrefab);
        ASSERT_NE(ball.Rb(), nullptr);
        EXPECT_TRUE(ball.GetNode().GetComponent<Platform::Collider>()->IsTrigger());
        // The ball was instantiated on its own, so destroying the bot would not take it along.
        Platform::DestroyImmediate(&ball.GetNode());
        Platform::DestroyImmediate(&bot.GetNode());
    }
    // One list for each of the five settings; a new setting needs its list added here, or its
    // templates go unchecked.
    std::vector<Platform::Template<Destructible>>* sets[] = {
        &levels._firstSettingObstacles, &levels._secondSettingObstacles, &levels._thirdSettingObstacles,
        &levels._forthSettingObstacles, &levels._fifthSettingObstacles};
    for (auto* set : sets) {
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(set->empty());
        for (const auto& tmpl : *set) {
            Destructible& obstacle = *Build(tmpl);
            SCOPED_TRACE(tmpl.name);
            // The tag has to sit on the collider's own node, because the aiming test reads tags
            // from the node of each collider it finds.
            EXPECT_TRUE(obstacle._mainCollider &&
                        obstacle._mainCollider->GetNode().CompareTag("Destructible"));
            if (obstacle.Type() == ObstacleType::Snowman) {
                for (const auto* ball :
                     {&obstacle._bottomSnowBall, &obstacle._middleSnowBall, &obstacle._topSnowBall}) {
                    const Destructible* piece = (*ball)->GetComponent<Destructible>();
                    ASSERT_NE(piece, nullptr);
                    EXPECT_EQ(piece->Type(), ObstacleType::SnowBallFromSnowman);
                    // The balls start asleep and ignore hits until the snowman breaks.
                    EXPECT_FALSE(piece->IsActivate());
                }
                EXPECT_TRUE(obstacle._transformForMiddleNowBall && obstacle._transformForTopNowBall);
            } else {
                // Snowman and SnowWall are the only types these lists may hold; a third type fails
                // here.
                EXPECT_EQ(obstacle.Type(), ObstacleType::SnowWall);
                ASSERT_FALSE(obstacle._wallPieces.empty());
                // Kinematic pieces hold the wall up until the break releases them.
                for (const auto& piece : obstacle._wallPieces) EXPECT_TRUE(piece->IsKinematic());
            }
            Platform::DestroyImmediate(&obstacle.GetNode());
        }
    }
    Hole& hole = *Build(levels._holePrefab);
    EXPECT_TRUE(hole.GetNode().CompareTag("Hole"));
    EXPECT_TRUE(hole.GetNode().GetComponent<Platform::Collider>()->IsTrigger());
    ASSERT_FALSE(hole._icesRb.empty());
    for (const auto& ice : hole._icesRb) EXPECT_EQ(ice->GetNode().Layer(), GameLayers::IgnoreGround);
    for (const auto* tmpl : {&levels._coinPrefab, &levels._keyPrefab}) {
        PickUp& pickup = *Build(*tmpl);
        // Comparing the address tells which of the two templates this pass is on, and so which tag
        // to expect.
        EXPECT_TRUE(pickup.GetNode().CompareTag(tmpl == &levels._coinPrefab ? "Coin" : "Key"));
        EXPECT_TRUE(pickup._collider && pickup._particleSystem && pickup._shadow);
        EXPECT_GT(pickup.GetNode().ChildCount(), 0) << "the model is the first child";
    }
    // Settings are numbered from 0, so a count of five loads 0 to 4. Each level lives for one
    // frame before the next load replaces it.
    for (int setting = 0; setting < levels.SettingsCount(); ++setting) {
        levels.LoadLevel(static_cast<LevelSetting>(setting));
        ASSERT_NE(levels.CurrentLevel(), nullptr) << setting;
        Tick();
    }
    // Covers the templates built above as well as the five level loads.
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

// The aiming cast looks only at some layers: whatever it may stop at must lie on one of them, in every
// setting, with a boss and without.
TEST_F(GameSceneTest, EverythingTheAimingLineStopsAtLiesOnALayerItsCastLooksAt) {
    // A bit mask, with one bit for each layer.
    const int32_t aimed = CharacterController::AimLayers();
    const char* tags[] = {"Wall", "Bot", "Destructible"};
    // Counts the colliders met under each tag. Without it the layer check would pass just as well
    // if a tag had vanished from the scene.
    int seen[3] = {};
    for (int level : {0, 4, 6, 12, 18, 24}) {
        SCOPED_TRACE(level);
        // Written before Load, which picks the level from it.
        Platform::Prefs::SetInt("LevelIndex", level);
        GameController& game = Load();
        Advance(3);
        ASSERT_EQ(game.GetGameState(), GameState::TapToStart);
        for (Platform::Node* root : engine().ActiveScene().RootNodes()) {
            std::vector<Platform::Collider*> colliders;
            root->GetComponentsInChildren<Platform::Collider>(colliders, true);
            for (const Platform::Collider* c : colliders) {
                const Platform::Node& node = c->GetNode();
                // A node stores its layer as an index, so it is turned into a bit before it meets
                // the masks: layer 3 becomes 8.
                const int32_t layer = int32_t(1) << node.Layer();
                if (!(layer & Platform::Physics::DefaultRaycastLayers)) continue;  // the halfway divider
                for (int t = 0; t < 3; ++t) {
                    if (!node.CompareTag(tags[t])) continue;
                    ++seen[t];
                    // Not an ASSERT, so one run names every misplaced collider.
                    EXPECT_NE(layer & aimed, 0) << node.Name() << " on layer " << node.Layer();
                }
            }
        }
    }
    // Summed over all six levels: a single level may lack a tag, but the set may not.
    for (int t = 0; t < 3; ++t) EXPECT_GT(seen[t], 0) << tags[t];
}

// The authored looks too: a steady frame of the real scene (rigs animating, particles, the HUD, a held
// fighter aiming) makes nothing and allocates nothing.
TEST_F(GameSceneTest, ASteadyFrameOfTheAuthoredSceneAllocatesNothing) {
    Platform::Prefs::SetInt("LevelIndex", 7);
    GameController& game = Load();
    Advance(3);
    ASSERT_EQ(game.GetGameState(), GameState::TapToStart);
    Click(*game.GetUIController()->_startPanel->GetComponentInChildren<Platform::Button>());
    // The replacement call has an empty body and lies 60 seconds ahead, far beyond the second and
    // a half that follows, so no bot attacks during the count.
    for (const auto& bot : game.BotControllerList) {
        bot->CancelInvoke();
        bot->Invoke("Attack", 60, [] {});
    }
    for (const auto& fighter : game.CharacterControllerList) fighter->GetBotController()->CancelInvoke();
    CharacterController& held = *game.CharacterControllerList[0];
    // Aims 0.8 above the fighter's origin, so the press lands on its body.
    Press(ScreenOf(held.GetNode().Position() + Platform::Vector3(0, 0.8f, 0)));
    // Lets one-off work, such as showing the held snowball and growing containers, finish before
    // counting starts.
    Advance(0.5f);
    // If the press had missed, the count would cover an easier frame and prove little.
    ASSERT_TRUE(held.IsTouched());
    const size_t objects = Platform::ObjectTable::LiveCount();
    size_t allocations;
    {
        Testing::AllocationCounter counter;
        Tick(60);
        // Read before any expectation runs, so what gtest itself allocates is not counted.
        allocations = counter.Count();
    }
    // Equal totals alone could hide one object made and another destroyed; the allocation count
    // below backs this up.
    EXPECT_EQ(Platform::ObjectTable::LiveCount(), objects) << "nothing was made or destroyed";
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace GameTesting
