// The looks' gallery: every look built on the stage field in a real window, at 9:16 and at 3:4,
// each shot written as a PNG into the build folder. Each picture must hold a picture (many
// colours) and the driver must report no error.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/art/effects.h"
#include "game/fighters/bot_fighter_look.h"
#include "game/fighters/player_fighter_look.h"
#include "game/fighters/snowball_look.h"
#include "game/obstacles/hole_look.h"
#include "game/obstacles/obstacle_looks.h"
#include "game/obstacles/pickup_looks.h"
#include "game/skins/skin_catalogue.h"
#include "platform/animation/animator.h"
#include "platform/app/screenshot.h"
#include "platform/app/window.h"
#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "tests/game/support/look_stage.h"

using namespace Platform;
using namespace Game;

namespace {

// Stages sets of looks in a real window, lets them run, and saves and checks one picture of each.
// A Shot holds the stem of the picture's file name, a closure that fills an empty stage, and the
// number of frames to run before the pixels are read. Shots() only collects the closures; the test
// clears the scene and calls them one at a time, once for each window size. They capture the
// fixture, so they must not outlive it. States that play would bring about, such as holding,
// falling and breaking, are set by hand on the parts the look builders return.
struct Shot {
    std::string name;
    std::function<void()> build;
    int frames;
};

class WindowLooksGalleryTest : public Testing::LookStage {
protected:
    // The skin wraps at 16. A yaw of 0 shows the fighter's back to the camera and 180 its face.
    // Passing nullptr as trigger leaves the animator untouched, for callers that start their own
    // animation.
    PlayerFighterLook Fighter(int skin, const Vector3& at, float yaw = 0, const char* trigger = "Idle") {
        PlayerFighterLook look =
            BuildPlayerFighterLook(*Root("Fighter", at, yaw), SkinLooks()[static_cast<size_t>(skin) % 16]);
        if (trigger) look.animator->SetTrigger(trigger);
        return look;
    }
    // The style wraps at 4, which the setting shots rely on: bot 2 in setting 4 asks for style 6
    // and gets 2.
    BotFighterLook Bot(int style, const Vector3& at, const char* trigger = "Idle") {
        BotFighterLook look =
            BuildBotFighterLook(*Root("Bot", at), BotStyles()[static_cast<size_t>(style) % 4]);
        if (trigger) look.animator->SetTrigger(trigger);
        return look;
    }
    // Turns a posed fighter into a ragdoll; players and bots both fit, since each look is a
    // FighterRig. The animator goes off first, or it would keep posing the bones that physics
    // should now move. The main collider goes off so the loose limbs do not push against it.
    static void Fall(FighterRig& rig, const Vector3& push) {
        rig.animator->SetEnabled(false);
        for (RigidBody* rb : rig.ragdollBodies) rb->SetKinematic(false);
        rig.mainCollider->SetEnabled(false);
        rig.shadow->SetActive(false);
        // Comes after the bodies stop being kinematic, since a kinematic body does not respond to
        // forces. With a push of length 1 the impulse is 200.
        rig.spine->AddForce(push * 200.0f, ForceMode::Impulse);
    }

    std::vector<Shot> Shots();
};

std::vector<Shot> WindowLooksGalleryTest::Shots() {
    std::vector<Shot> shots;
    // Eight skins a shot, facing the camera, at about the size a store card or a phone shows them.
    for (int half = 0; half < 2; ++half) {
        // half is captured by value because the closure runs long after this loop has ended.
        shots.push_back({half == 0 ? "skins_a" : "skins_b",
                         [this, half] {
                             BuildField(LevelSetting::Snow, false);
                             CameraAt({0, 5.2f, -6.0f}, {0, 0.6f, 3.9f}, 38);
                             // Two rows of four: x runs from -1.575 to 1.575 in steps of 1.05, and
                             // z is 3.0 or 4.7. The second shot starts at skin 8, so the two
                             // together cover all 16.
                             for (int i = 0; i < 8; ++i)
                                 Fighter(half * 8 + i,
                                         {(static_cast<float>(i % 4) - 1.5f) * 1.05f, 0,
                                          3.0f + 1.7f * static_cast<float>(i / 4)},
                                         180);
                         },
                         30});
    }
    shots.push_back({"skins_back",
                     [this] {
                         BuildField(LevelSetting::Snow, false);
                         ReferenceCamera();
                         // All 16 in a four by four grid, x from -3 to 3 and z from 1.5 to 7.5.
                         // The default yaw turns their backs to the camera.
                         for (int i = 0; i < 16; ++i)
                             Fighter(i, {-3.0f + 2.0f * static_cast<float>(i % 4), 0,
                                         1.5f + 2.0f * static_cast<float>(i / 4)});
                     },
                     30});
    shots.push_back({"bots",
                     [this] {
                         BuildField(LevelSetting::Snow, false);
                         Camera* camera = ReferenceCamera();
                         for (int i = 0; i < 4; ++i) Bot(i, {-3.0f + 2.0f * static_cast<float>(i), 0, 11.5f});
                         BotFighterLook boss = Bot(1, {0, 0, 15});
                         // The boss is an ordinary bot look scaled by 1.5. Its health label starts
                         // hidden, so it is switched on, filled in and turned to the camera here.
                         boss.root->SetLocalScale(Vector3(1.5f));
                         boss.healthCounterParent->SetActive(true);
                         boss.healthCounter->SetText("1/3");
                         boss.healthCounterParent->LookAt(camera->GetNode().Position());
                         Fighter(0, {-1.5f, 0, 4});
                         Fighter(2, {1.5f, 0, 4});
                     },
                     30});
    shots.push_back({"held",
                     [this] {
                         BuildField(LevelSetting::Snow, false);
                         ReferenceCamera();
                         // The look of a held fighter is put together by hand: the PickUp pose, a
                         // slightly larger model, the aura, the power bar and a coloured aiming
                         // line.
                         PlayerFighterLook held = Fighter(0, {0, 0, 4}, 0, "PickUp");
                         held.model->SetLocalScale(Vector3(1.15f));
                         held.auraParticle->Play();
                         held.powerBarGO->SetActive(true);
                         held.powerBar->SetLocalPosition({0, 1.5f, 0});
                         held.aimingLine->material->SetColor("_Color", {0, 255, 0, 69});
                         held.aimingLine->SetPosition(0, {0, 0, 4});
                         // The line starts at the fighter's feet and ends at z 12.6, just short of
                         // the bot standing at 13, as if it had stopped there.
                         held.aimingLine->SetPosition(1, {0, 0, 12.6f});
                         Bot(0, {0, 0, 13});
                         // An idle fighter with its canvas showing, beside the two that aim.
                         PlayerFighterLook other = Fighter(4, {-2.6f, 0, 3});
                         other.canvas->SetActive(true);
                         // A second aiming fighter keeps the line's default colour, has its bar
                         // set higher, and meets nobody along its 12 units of line.
                         PlayerFighterLook aiming = Fighter(13, {2.6f, 0, 5}, 0, "PickUp");
                         aiming.powerBarGO->SetActive(true);
                         aiming.powerBar->SetLocalPosition({0, 2.16f, 0});
                         aiming.aimingLine->SetPosition(0, {2.6f, 0, 5});
                         aiming.aimingLine->SetPosition(1, {2.6f, 0, 17});
                     },
                     45});
    shots.push_back({"held_close",
                     [this] {
                         BuildField(LevelSetting::Snow, false);
                         CameraAt({0, 4.5f, -0.5f}, {0.3f, 1.0f, 4.5f}, 45);
                         PlayerFighterLook held = Fighter(6, {0, 0, 4}, 0, "PickUp");
                         held.model->SetLocalScale(Vector3(1.15f));
                         held.auraParticle->Play();
                         held.powerBarGO->SetActive(true);
                         held.powerBar->SetLocalPosition({0, 1.2f, 0});
                         // Red here and green in the shot before, so both tints of the line end up
                         // in a picture.
                         held.aimingLine->material->SetColor("_Color", {255, 0, 0, 69});
                         held.aimingLine->SetPosition(0, {0, 0, 4});
                         held.aimingLine->SetPosition(1, {0, 0, 9});
                         PlayerFighterLook hinted = Fighter(3, {-1.6f, 0, 5.5f});
                         hinted.canvas->SetActive(true);
                     },
                     45});
    shots.push_back({"ragdoll",
                     [this] {
                         BuildField(LevelSetting::Snow, false);
                         CameraAt({0, 9.0f, -2.5f}, {0, 0, 7}, 50);
                         PlayerFighterLook a = Fighter(0, {-1.2f, 0, 4});
                         PlayerFighterLook b = Fighter(9, {1.2f, 0, 5});
                         BotFighterLook c = Bot(2, {0, 0, 8});
                         // Normalised, so each body gets the same strength of push whatever its
                         // direction. The two players are thrown along +z and the bot back towards
                         // them, with a little lift.
                         Fall(a, glm::normalize(Vector3(-0.3f, 0.1f, 1)));
                         Fall(b, glm::normalize(Vector3(0.3f, 0.1f, 1)));
                         Fall(c, glm::normalize(Vector3(0, 0.1f, -1)));
                         // This one stays on its feet, facing the camera, as a measure for the
                         // fallen ones.
                         Fighter(5, {2.8f, 0, 7.5f}, 180);
                     },
                     100});
    shots.push_back({"dances",
                     [this] {
                         BuildField(LevelSetting::Snow, false);
                         CameraAt({0, 6.0f, -4.5f}, {0, 0.6f, 4.3f}, 40);
                         for (int i = 0; i < 6; ++i) {
                             // Odd skins 1 to 11 in two rows of three, x at -1.25, 0 and 1.25. No
                             // Idle trigger is set, so nothing competes with the dance.
                             PlayerFighterLook f = Fighter(i * 2 + 1,
                                                           {(static_cast<float>(i % 3) - 1) * 1.25f, 0,
                                                            3.0f + 2.0f * static_cast<float>(i / 3)},
                                                           180, nullptr);
                             // Set before the trigger, so the choice of dance is in place when
                             // Dancing takes effect.
                             f.animator->SetInteger("DancingType", i);
                             f.animator->SetTrigger("Dancing");
                         }
                     },
                     40});
    shots.push_back({"actions",
                     [this] {
                         BuildField(LevelSetting::Snow, false);
                         CameraAt({0, 4.0f, -4.5f}, {0, 0.8f, 5.0f}, 42);
                         // Each pose is a state name with the second value that Play takes, which
                         // differs from pose to pose.
                         const std::pair<const char*, float> poses[4] = {
                             {"PickUp", 0.4f}, {"Throw", 0.4f}, {"GetHit", 0.3f}, {"Running", 0.2f}};
                         for (int i = 0; i < 4; ++i) {
                             PlayerFighterLook f =
                                 Fighter(i, {(static_cast<float>(i) - 1.5f) * 1.15f, 0, 3.5f}, 150, nullptr);
                             f.animator->Play(poses[i].first, poses[i].second);
                             // Slowed to a twentieth, the animation moves on by only 12 * 0.05 =
                             // 0.6 of a frame before the picture, so the chosen moment is the one
                             // shown.
                             f.animator->SetSpeed(0.05f);
                             // Index 2 is GetHit, the one pose here that goes with stars.
                             if (i == 2) f.stars->Play();
                         }
                         BotFighterLook dazed = Bot(3, {1.2f, 0, 8}, nullptr);
                         dazed.animator->Play("Dazed");
                         dazed.stars->Play();
                         BotFighterLook thrower = Bot(0, {-1.2f, 0, 8}, nullptr);
                         thrower.animator->Play("Hold");
                         SnowBallLook ball = BuildSnowBallLook(*Root("SnowBall", {0.3f, 1.1f, 6.2f}));
                         (void)ball;
                         // Spawned straight into the scene at a position, without a stage root of
                         // its own.
                         Effects::SpawnSnowPuff({-0.5f, 0.05f, 6.5f});
                     },
                     12});
    for (int s = 0; s < 5; ++s) {
        const auto setting = static_cast<LevelSetting>(s);
        // setting and s are captured by value, since the loop has moved on by the time the closure
        // runs.
        shots.push_back({"setting_" + std::to_string(s),
                         [this, setting, s] {
                             BuildField(setting, true);
                             ReferenceCamera();
                             BuildSnowmanLook(*Root("Snowman", {-2.2f, 0, 6.2f}), setting);
                             BuildSnowWallLook(*Root("SnowWall", {1.8f, 0, 5.6f}), setting);
                             // The far pair is turned by 180 degrees, so each picture shows both
                             // obstacles from both sides.
                             BuildSnowmanLook(*Root("Snowman", {2.2f, 0, 12.2f}, 180), setting);
                             BuildSnowWallLook(*Root("SnowWall", {-1.6f, 0, 13}, 180), setting);
                             BuildHoleLook(*Root("Hole", {0.4f, 0, 3}));
                             BuildCoinLook(*Root("Coin", {-0.6f, 1, 10.2f}));
                             BuildKeyLook(*Root("Key", {1.2f, 1, 9.4f}));
                             // Steps through the skins as the settings change: setting 0 shows
                             // skins 0 and 1, setting 4 shows 12 and 13.
                             Fighter(s * 3, {-1.2f, 0, 2.0f});
                             Fighter(s * 3 + 1, {2.6f, 0, 2.6f});
                             for (int b = 0; b < 3; ++b)
                                 Bot(b + s, {-2.5f + 2.5f * static_cast<float>(b), 0, 15.5f});
                         },
                         30});
    }
    shots.push_back(
        {"breaks",
         [this] {
             BuildField(LevelSetting::Crystals, true);
             CameraAt({0, 7.5f, -1.0f}, {0, 0.5f, 7.0f}, 50);
             SnowWallLook wall =
                 BuildSnowWallLook(*Root("SnowWall", {1.6f, 0, 6.5f}), LevelSetting::Crystals);
             // Off before the pieces are released, so they do not collide with the whole wall's
             // collider while still inside it.
             wall.mainCollider->SetEnabled(false);
             for (RigidBody* piece : wall.pieces) {
                 piece->SetKinematic(false);
                 // Applied once, so it acts for a single physics step. The pieces must already be
                 // non-kinematic for it to move them.
                 piece->AddForce(Vector3(0, 0.4f, 1) * wall.suggestedForce, ForceMode::Force);
             }
             wall.hitParticle->Play();
             SnowmanLook man = BuildSnowmanLook(*Root("Snowman", {-1.8f, 0, 7}), LevelSetting::Snow);
             // The balls are placed where the obstacle tests expect them after a break, 0.3 above
             // their target transforms; the bottom ball stays put.
             man.middle.node->SetPosition(man.transformForMiddleNowBall->Position() + Vector3(0, 0.3f, 0));
             man.top.node->SetPosition(man.transformForTopNowBall->Position() + Vector3(0, 0.3f, 0));
             man.hitParticle->Play();
             HoleLook hole = BuildHoleLook(*Root("Hole", {0, 0, 4}));
             // The ice needs both switches: free of kinematic control to fall, and with collisions
             // on to meet what it falls against.
             for (RigidBody* ice : hole.icesRb) {
                 ice->SetKinematic(false);
                 ice->SetDetectCollisions(true);
             }
             hole.shardBurst->Play();
             PickUpLook coin = BuildCoinLook(*Root("Coin", {-0.5f, 1, 9}));
             // The state of a pickup just collected: model and shadow gone, particles playing. The
             // key beside it stays whole for comparison.
             coin.model->SetActive(false);
             coin.shadow->SetActive(false);
             coin.particleSystem->Play();
             BuildKeyLook(*Root("Key", {1.2f, 1, 10}));
         },
         20});
    return shots;
}

// Samples every fifth pixel, a step of 20 bytes, which is enough to tell a drawn scene from a
// blank one. Alpha is ignored, and an empty buffer gives 0.
size_t DistinctColours(const std::vector<uint8_t>& rgba) {
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 5)
        colours.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
    return colours.size();
}

TEST_F(WindowLooksGalleryTest, DrawsEveryLookAtNineBySixteenAndThreeByFour) {
    const std::pair<const char*, std::pair<int, int>> aspects[2] = {{"9x16", {540, 960}},
                                                                    {"3x4", {600, 800}}};
    for (const auto& [aspect, size] : aspects) {
        WindowOptions options;
        options.width = size.first;
        options.height = size.second;
        std::string error;
        // One window for each size, closed when the pass ends. If it cannot open, as on a machine
        // without a display, the rest of the test is skipped, not failed.
        std::unique_ptr<Window> window = Window::Open(engine(), options, error);
        if (!window) GTEST_SKIP() << "No display for the window test: " << error;
        for (const Shot& shot : Shots()) {
            SCOPED_TRACE(shot.name + " " + aspect);
            // Empties the stage first, so nothing from the previous shot shows in this one.
            ClearScene();
            shot.build();
            // Each round handles window events, advances the game by one frame and draws it, so
            // the pixels read below show the shot's last frame.
            for (int i = 0; i < shot.frames; ++i) {
                window->PumpEvents();
                Tick();
                window->Present();
            }
            int width = 0, height = 0;
            std::vector<uint8_t> rgba;
            // Stops the test on failure, because the size and pixels below would mean nothing.
            ASSERT_TRUE(Renderer::Current()->ReadPixels(width, height, rgba));
            EXPECT_EQ(width, size.first);
            // A window showing only its clear colour would give 1.
            EXPECT_GT(DistinctColours(rgba), 200u) << "the picture is blank or nearly so";
            std::string writeError;
            // The shot and the aspect together keep the names apart, as in
            // looks_setting_3_9x16.png.
            const std::string path =
                std::string(SNOWFIGHT_BINARY_DIR) + "/looks_" + shot.name + "_" + aspect + ".png";
            EXPECT_TRUE(WritePng(path, width, height, rgba, writeError)) << writeError;
        }
        // Clears the last shot while the window is still open, since the window closes at the end
        // of this pass.
        ClearScene();
    }
    EXPECT_EQ(Renderer::Current()->Backend().ErrorCount(), 0);
    EXPECT_FALSE(log().Contains(LogLevel::Error, "GL error"));
    // Checked once over both sizes, so a failure here does not say which shot logged the error.
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

}  // namespace
