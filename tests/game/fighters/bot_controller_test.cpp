// Enemy bots: the run, pick-up, throw and run-again cycle with its timings, turning at obstacles,
// hits and stuns, bosses, the celebration and the resume.
#include "game/fighters/bot_controller.h"

#include <gtest/gtest.h>

#include "game/core/game_layers.h"
#include "game/fighters/snow_ball.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tween_manager.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/test_rigs.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::Vector3;

class BotControllerTest : public GameFixture {
protected:
    // Level 1 in play with every other fighter and bot standing still.
    BotController& PlayingBot(TestScene& scene) {
        // Three seconds cover the walk-in, after which tapToStart can be clicked. The others are
        // quieted only once play has begun, since it is the start of play that sets them running.
        // The returned reference points at a bot of this scene, so the scene must outlive it.
        Advance(3);
        Click(*scene.hud.tapToStart);
        BotController& bot = *scene.game->BotControllerList[0];
        QuietAllBut(*scene.game, &bot);
        return bot;
    }
    static Platform::RigidBody& Body(BotController& bot) {
        return *bot.GetNode().GetComponent<Platform::RigidBody>();
    }
};

TEST_F(BotControllerTest, ABotRunsPicksUpWaitsThrowsAlongMinusZAndRunsOnInANewDirection) {
    TestScene scene = BuildTestScene();
    BotController& bot = PlayingBot(scene);
    EXPECT_TRUE(bot.IsRunning());
    EXPECT_TRUE(bot.IsInvoking("Attack"));
    Tick(3);
    // Compares the length of the velocity and not its direction, so the check holds whichever way
    // the bot happens to run.
    EXPECT_NEAR(glm::length(Body(bot).Velocity()), RigNumbers::kRunSpeed, 1e-3f);
    EXPECT_EQ(Body(bot).Velocity().y, 0.0f);

    // Drops the Attack that the run has already scheduled. Otherwise it could fire in the middle
    // of the timings below, which count from the direct call.
    bot.CancelInvoke();
    bot.Attack();
    Tick();
    EXPECT_FALSE(bot.IsRunning());
    EXPECT_TRUE(Body(bot).IsKinematic());
    Advance(0.45f);
    EXPECT_EQ(bot.Ball(), nullptr) << "the snowball comes into the hand after 0.5 s";
    Advance(0.1f);
    // The two advances of 0.45 and 0.1 s lie on either side of the 0.5 s pick-up. Together with
    // the single frame ticked before them they make up the time since Attack.
    float sinceAttack = 0.55f + Testing::kFrame;
    SnowBall* ball = bot.Ball();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->GetNode().IsChildOf(*bot._snowBallSpawner));
    EXPECT_NEAR(ball->GetNode().LossyScale().x, 0.4f, 1e-4f);
    EXPECT_TRUE(ball->Rb()->IsKinematic());

    // The aiming wait (1 or 2 s), the throw animation, and its release frame.
    Platform::Ref<SnowBall> thrown(ball);
    // The Ref turns empty if the snowball is destroyed, so the loop ends instead of touching a
    // dead object. The limit of 3 s keeps a throw that never comes from hanging the test.
    while (thrown && !thrown->IsThrown() && sinceAttack < 3) {
        Tick();
        sinceAttack += Testing::kFrame;
    }
    ASSERT_TRUE(thrown && thrown->IsThrown());
    EXPECT_GT(sinceAttack, 1.0f + RigNumbers::kThrowEventSeconds);
    // The clock runs from Attack and not from the pick-up. If the aiming wait began only once the
    // ball was in the hand, a 2 s wait would end 0.5 s later and miss this bound, which allows
    // just 0.1 s for whole frames.
    EXPECT_LT(sinceAttack, 2.0f + RigNumbers::kThrowEventSeconds + 0.1f);
    EXPECT_FALSE(thrown->ThrownByPlayer());
    Tick();
    const Vector3 v = thrown->Rb()->Velocity();
    // Bots throw towards minus z, so the limits are negated and the weakest throw gives the upper
    // one. The factors leave one percent of slack at each end.
    EXPECT_LT(v.z, -RigNumbers::kBotMinForce * 0.99f);
    EXPECT_GT(v.z, -RigNumbers::kBotMaxForce * 1.01f);
    EXPECT_NEAR(v.x, 0, 1e-3f);

    EXPECT_FALSE(bot.IsRunning());
    Advance(0.32f);
    EXPECT_TRUE(bot.IsRunning()) << "0.3 s after the release it runs again";
    EXPECT_TRUE(bot.IsInvoking("Attack"));
}

TEST_F(BotControllerTest, ARunningBotTurnsBackOnlyBeforeTheObstacleTags) {
    TestScene scene = BuildTestScene();
    BotController& bot = PlayingBot(scene);
    const Vector3 at = bot.GetNode().Position();
    const struct {
        const char* tag;
        bool turns;
    } cases[] = {{"Wall", true}, {"Bot", true},   {"Player", true},   {"Destructible", true},
                 {"Hole", true}, {"Coin", false}, {"Untagged", false}};
    for (const auto& c : cases) {
        Platform::Node* thing = Platform::CreateNode(c.tag);
        thing->SetTag(c.tag);
        thing->SetLayer(GameLayers::Obstacle);
        thing->SetPosition(at + Vector3(0.8f, 0.5f, 0));
        // The box is centred 0.8 to the right of the bot and 0.3 wide, so its near face is 0.65
        // away. The hole is the one trigger here, so the check has to notice triggers as well. The
        // coin is solid and must still be ignored, which shows that the tag decides and not the
        // kind of collider.
        thing->AddComponent<Platform::BoxCollider>(Vector3(0.3f, 1, 1))
            ->SetTrigger(std::string(c.tag) == "Hole");
        Tick();
        // Set after the frame, because a running bot may turn during it. CheckWall then starts
        // from a known heading, and a turn shows as x going from 1 to -1.
        bot.SetDirection({1, 0, 0});
        bot.CheckWall();
        EXPECT_EQ(bot.Direction().x, c.turns ? -1.0f : 1.0f) << c.tag;
        // Removed at once, so that it cannot stand in the way of the next case.
        Platform::DestroyImmediate(thing);
    }
    // The halfway divider, on the layer no other cast sees.
    Platform::Node* divider = Platform::CreateNode("Halfway");
    divider->SetTag("Wall");
    divider->SetLayer(Platform::Layers::IgnoreRaycast);
    divider->SetPosition(at + Vector3(0.8f, 0.5f, 0));
    divider->AddComponent<Platform::BoxCollider>(Vector3(0.3f, 1, 1));
    Tick();
    bot.SetDirection({1, 0, 0});
    bot.CheckWall();
    EXPECT_EQ(bot.Direction().x, -1.0f) << "the halfway divider";
}

TEST_F(BotControllerTest, ABossCountsItsHitsOnItsCounterAndFallsOnTheThirdWhileABotFallsOnTheSecond) {
    TestScene scene = BuildTestScene();
    BotController& bot = PlayingBot(scene);
    BotController& boss = *Platform::Instantiate(BotTemplate(1));
    // Comes before the first frame of the new bot, so it is already a boss when that frame runs.
    boss.SetBoss();
    Tick();
    EXPECT_TRUE(boss._healthCounterParent->ActiveSelf());
    boss.GetHit({0, 0, 1});
    EXPECT_EQ(boss._healthCounter->Text(), "1/3");
    EXPECT_TRUE(boss.HasStun());
    // No time passes between the hits, so this one lands while the boss is still stunned. Stun
    // does not shield a bot: the hit counts.
    boss.GetHit({0, 0, 1});
    EXPECT_EQ(boss._healthCounter->Text(), "2/3");
    EXPECT_FALSE(boss.IsDead());
    boss.GetHit({0, 0, 1});
    EXPECT_TRUE(boss.IsDead());
    EXPECT_FALSE(boss._healthCounterParent->ActiveSelf());

    bot.GetHit({0, 0, 1});
    EXPECT_FALSE(bot.IsDead());
    bot.GetHit({0, 0, 1});
    EXPECT_TRUE(bot.IsDead());
    EXPECT_FALSE(bot.GetAnimator()->Enabled()) << "a rag doll now";
    EXPECT_FALSE(bot.GetNode().GetComponent<Platform::Collider>()->Enabled());
    EXPECT_FALSE(bot._shadow->ActiveSelf());
}

TEST_F(BotControllerTest, AHitDuringTheAimingWaitDropsTheSnowballAndTheBotWaitsOutItsStun) {
    TestScene scene = BuildTestScene();
    BotController& bot = PlayingBot(scene);
    bot.CancelInvoke();
    bot.Attack();
    // At 0.6 s the snowball is in the hand, since it arrives at 0.5 s, and the shortest aiming
    // wait of 1 s is not over yet.
    Advance(0.6f);
    Platform::Ref<SnowBall> inHand(bot.Ball());
    ASSERT_TRUE(inHand);
    bot.GetHit({0, 0, 1});
    Tick();
    EXPECT_FALSE(inHand) << "the snowball in the hand is destroyed";
    EXPECT_TRUE(bot.GetAnimator()->IsInState("GetHit"));
    // The stun lasts about 2.5 s, and this stops just short of its end. Three seconds have now
    // passed since Attack, more than the longest aiming wait, so a wait that survived the hit
    // would have shown itself.
    Advance(2.4f);
    EXPECT_TRUE(bot.HasStun());
    EXPECT_FALSE(bot.IsRunning());
    EXPECT_EQ(bot.Ball(), nullptr) << "no throw while stunned";
    Advance(0.15f);
    EXPECT_FALSE(bot.HasStun());
    EXPECT_TRUE(bot.IsRunning());
}

TEST_F(BotControllerTest, AnAttackFiringDuringTheStunIsClearedByTheCycle) {
    TestScene scene = BuildTestScene();
    BotController& bot = PlayingBot(scene);
    bot.CancelInvoke();
    bot.GetHit({0, 0, 1});
    bot.Attack();  // the run's scheduled end arrives while stunned
    Tick();
    // Long enough for the stun to end, and far beyond the 0.5 s a pick-up takes, so an attack
    // still in force would have put a ball in the hand.
    Advance(2.6f);
    EXPECT_TRUE(bot.IsRunning());
    EXPECT_EQ(bot.Ball(), nullptr) << "the cleared attack picks nothing up";
}

TEST_F(BotControllerTest, ASecondAttackDuringTheAimingWaitReplacesTheWaitInsteadOfLeavingItBehind) {
    TestScene scene = BuildTestScene();
    BotController& bot = PlayingBot(scene);
    bot.CancelInvoke();
    const Platform::TweenManager& tweens = *engine().GetSystem<Platform::TweenManager>();
    bot.Attack();
    Tick();
    // Taken with one aiming wait running. A second Attack that added its own wait beside the first
    // would raise the count by one.
    const size_t pending = tweens.PlayingCount();
    bot.Attack();  // two ends of a run scheduled close together
    Tick();
    EXPECT_EQ(tweens.PlayingCount(), pending);
    // A wait left behind would reach the bot after it is gone (the sanitizers see that).
    Platform::Destroy(&bot.GetNode());
    // Outlasts the longest wait of 2 s, so any callback still pending would come due after the bot
    // is gone.
    Advance(3);
}

TEST_F(BotControllerTest, TheWinnersDanceUntilResetAndTheirPendingAttackIsCancelled) {
    TestScene scene = BuildTestScene();
    BotController& bot = PlayingBot(scene);
    // Without a pending attack at this point, the check after StopRun would pass without proving
    // anything.
    ASSERT_TRUE(bot.IsInvoking("Attack"));
    bot.StopRun();
    EXPECT_FALSE(bot.IsInvoking("Attack"));
    Tick();
    EXPECT_TRUE(Body(bot).IsKinematic());
    EXPECT_TRUE(bot.GetAnimator()->IsInState("Dance"));
    const int dance = bot.GetAnimator()->GetInteger("DancingType");
    EXPECT_GE(dance, 0);
    // Dance numbers start at 0, so the number of dances is itself out of range.
    EXPECT_LT(dance, BotController::kDances);
    const Vector3 at = bot.GetNode().Position();
    Advance(2);
    EXPECT_EQ(bot.GetNode().Position(), at);

    bot.ResetBot();
    Tick();
    EXPECT_TRUE(bot.IsRunning());
    EXPECT_FALSE(Body(bot).IsKinematic());
    EXPECT_TRUE(bot.GetAnimator()->IsInState("Running"));
}

}  // namespace
}  // namespace GameTesting
