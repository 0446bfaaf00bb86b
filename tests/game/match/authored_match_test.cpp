// The match on the authored game scene, where its spots, walk-ins, obstacles and framing decide the
// outcome: revived fighters stand inside the field and stay there, a snowball of the player's side
// flies through the player's own snowman, a late arrival leaves play alone, and the first frame on a
// new screen is framed for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "game/fighters/snow_ball.h"
#include "game/hud/ui_controller.h"
#include "game/match/camera_controller.h"
#include "game/match/field_framing.h"
#include "game/match/game_controller.h"
#include "game/match/level_manager.h"
#include "game/obstacles/destructible.h"
#include "game/scene/game_scene.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/sdk_doubles.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::Vector3;

struct Screen {
    int width, height;
    AspectRatio aspect;
};
// 9:16, 9:19.5 and 3:4.
constexpr Screen kScreens[] = {{540, 960, AspectRatio::Aspect_9_16},
                               {540, 1170, AspectRatio::Aspect_9_18},
                               {600, 800, AspectRatio::Aspect_3_4}};

class AuthoredMatchTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto recording = std::make_unique<RecordingAnalytics>();
        analytics = recording.get();
        Platform::Analytics::Install(std::move(recording));
    }

    // The authored scene, on `level` as winning the ones before it leaves the progress.
    GameController& Load(int level) {
        GameController::SaveProgressAt(level);
        RegisterGameScene(engine());
        EXPECT_TRUE(engine().LoadScene("Game"));
        Tick(2);
        return *GameController::Instance();
    }
    // Frames until the first fighter's arrival opens the tap to start.
    void UntilTapToStart(const GameController& game) {
        for (int frame = 0; frame < 600 && game.GetGameState() != GameState::TapToStart; ++frame) Tick();
        ASSERT_EQ(game.GetGameState(), GameState::TapToStart);
    }
    // The tap on the start panel, through the UI, as soon as it shows.
    void TapToStart(GameController& game) {
        UntilTapToStart(game);
        Click(*game.GetUIController()->_startPanel->GetComponentInChildren<Platform::Button>());
        ASSERT_EQ(game.GetGameState(), GameState::GamePlay);
    }
    // What a window does when its screen is not the one the engine was made for, or changes.
    void ScreenBecomes(int width, int height) {
        engine().GetSystem<Platform::Renderer>()->SetScreenSize(width, height);
    }

    static bool InsideThePlayersHalf(const Vector3& at) {
        return at.x > -4.0f && at.x < 4.0f && at.z > 0.0f && at.z < 9.0f && std::abs(at.y) < 0.5f;
    }
    // Feet and head in front of the camera and inside the screen.
    static bool OnScreen(const Vector3& at, const Screen& screen) {
        const Platform::Camera* camera = Platform::Camera::Main();
        for (const Vector3& point : {at, at + Vector3(0, 1.6f, 0)}) {
            const Vector3 s = camera->WorldToScreenPoint(point);
            if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > static_cast<float>(screen.width) ||
                s.y > static_cast<float>(screen.height))
                return false;
        }
        return true;
    }

    RecordingAnalytics* analytics = nullptr;
};

TEST_F(AuthoredMatchTest, RevivedFightersStandOnThePlayersHalfOnScreenAndStayInsideAtEveryAspect) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        SetScreen(screen.width, screen.height);
        GameController& game = Load(7);  // three fighters
        TapToStart(game);
        Advance(2);
        for (const auto& fighter : game.CharacterControllerList) fighter->Dead({0, 0, -1});
        ASSERT_EQ(game.GetGameState(), GameState::GameOver);
        Tick();
        game.GetUIController()->Revive();  // what a watched revival video grants
        ASSERT_EQ(game.GetGameState(), GameState::GamePlay);
        Tick();
        for (const auto& fighter : game.CharacterControllerList) {
            const Vector3 at = fighter->GetNode().Position();
            EXPECT_TRUE(InsideThePlayersHalf(at)) << at.x << " " << at.z;
            EXPECT_TRUE(OnScreen(at, screen)) << at.x << " " << at.z;
        }
        // The bots dance and throw nothing: the fighters run and throw until they win.
        for (const auto& bot : game.BotControllerList) bot->StopRun();
        int outside = 0, frames = 0;
        for (; frames < 60 * 40 && game.GetGameState() == GameState::GamePlay; ++frames) {
            Tick();
            for (const auto& fighter : game.CharacterControllerList)
                if (!fighter->IsDead() && !InsideThePlayersHalf(fighter->GetNode().Position())) ++outside;
        }
        EXPECT_GT(frames, 60 * 5) << "the fighters ran for a while";
        EXPECT_EQ(outside, 0) << "fighter-frames outside the player's half";
        RestartGame();
    }
}

TEST_F(AuthoredMatchTest, ThePlayersSnowballsFlyThroughTheirOwnSnowmanHeldOrAutonomous) {
    GameController& game = Load(9);  // two obstacles on the player's half
    Destructible* snowman = nullptr;
    for (int attempt = 0; attempt < 40 && !snowman; ++attempt) {
        for (const auto& obstacle : game.DestructibleCharactersList)
            if (obstacle->Type() == ObstacleType::Snowman) snowman = obstacle.Get();
        if (!snowman) {
            game.StartGame();
            Tick();
        }
    }
    ASSERT_NE(snowman, nullptr);
    TapToStart(game);
    QuietAllBut(game, nullptr);
    const Vector3 at = snowman->GetNode().Position();
    CharacterController& fighter = *game.CharacterControllerList[0];
    BotController& autonomous = *fighter.GetBotController();
    auto snowmanHits = [&] {
        int hits = snowman->HitCounter();
        for (const auto* ball :
             {&snowman->_bottomSnowBall, &snowman->_middleSnowBall, &snowman->_topSnowBall})
            hits += (*ball)->GetComponent<Destructible>()->HitCounter();
        return hits;
    };
    // How far along z the snowball got before it was spent (or the time ran out).
    auto flight = [&](const Platform::Ref<SnowBall>& ball) {
        float furthest = -100;
        for (int frame = 0; frame < 120 && ball; ++frame) {
            furthest = std::max(furthest, ball->GetNode().Position().z);
            Tick();
        }
        return furthest;
    };

    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "autonomous");
        Platform::Node& node = fighter.GetNode();
        node.SetPosition({at.x, 0, at.z - 1.6f});
        Tick();
        Platform::Ref<SnowBall> ball;
        if (held) {
            fighter.PickUpAnimation(true);
            fighter.StartIncreasePowerBar();
            Advance(0.6f);
            ball = Platform::Ref<SnowBall>(fighter.Ball());
            fighter.ThrowAnimation(false);
        } else {
            autonomous.ResetBot();
            autonomous.CancelInvoke();  // no later run leg may pick up again before this throw
            autonomous.SetIsBotActive(true);
            autonomous.Attack();
            for (int frame = 0; frame < 120 && !autonomous.Ball(); ++frame) Tick();
            ball = Platform::Ref<SnowBall>(autonomous.Ball());
        }
        ASSERT_TRUE(ball);
        for (int frame = 0; frame < 240 && ball && !ball->IsThrown(); ++frame) Tick();
        ASSERT_TRUE(ball && ball->IsThrown());
        EXPECT_GT(flight(ball), at.z + 1.5f) << "the snowball flew on past the snowman";
        EXPECT_EQ(snowmanHits(), 0);
        EXPECT_FALSE(snowman->IsDestructed());
        Advance(1.5f);  // the held throw's return to autonomous mode comes and goes
        autonomous.StopRun();
    }
}

TEST_F(AuthoredMatchTest, AFighterArrivingAfterAQuickTapLeavesTheLevelInPlayWithOneStart) {
    GameController& game = Load(7);  // three fighters, each with its own walk
    TapToStart(game);
    int walking = 0;
    for (const auto& fighter : game.CharacterControllerList)
        walking += Platform::Distance(fighter->GetNode().Position(), fighter->RevivalPosition()) > 0.05f;
    ASSERT_GT(walking, 0) << "some fighter arrives after the tap";
    Advance(4);  // every walk-in has ended
    EXPECT_EQ(game.GetGameState(), GameState::GamePlay);
    EXPECT_FALSE(game.GetUIController()->_startPanel->ActiveSelf());
    EXPECT_EQ(game.LevelCount(), 1);
    EXPECT_EQ(analytics->events, std::vector<std::string>{"Start 7"});
}

TEST_F(AuthoredMatchTest, TheFirstFrameDrawnForANewScreenIsFramedAndClassedForIt) {
    GameController& game = Load(1);  // built for the fixture's 9:16 screen
    Tick();
    CameraController& camera = *game.GetCameraController();
    FieldFraming& framing = *camera.GetNode().GetComponent<FieldFraming>();
    ASSERT_EQ(camera.CurrentAspectRatio(), AspectRatio::Aspect_9_16);
    for (const Screen& screen : {kScreens[2], kScreens[1], kScreens[0]}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        ScreenBecomes(screen.width, screen.height);
        Tick();  // the first frame drawn for it
        EXPECT_EQ(camera.CurrentAspectRatio(), screen.aspect);
        EXPECT_EQ(game.GetLevelManager()->_unTouchField->Position(),
                  camera._posesForUnTouchField[static_cast<size_t>(screen.aspect)]);
        const Vector3 drawnFrom = camera.GetNode().Position();
        framing.Frame();
        EXPECT_EQ(camera.GetNode().Position(), drawnFrom) << "drawn from where this screen's framing puts it";
    }
}

}  // namespace
}  // namespace GameTesting
