// Touch steering with the scripted finger: grab, drag (frozen over a wall or the enemy half), release,
// the stun drop, and presses that grab nothing.
#include <gtest/gtest.h>

#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "game/fighters/snow_ball.h"
#include "platform/animation/animator.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::Vector2;
using Platform::Vector3;

class CharacterMoverTest : public GameFixture {
protected:
    CharacterController& PlayingFighter(TestScene& scene) {
        Advance(3);
        Click(*scene.hud.tapToStart);
        // The fighter stands still from here on, so the screen point worked out for the press is
        // still right when the press is handled.
        QuietAllBut(*scene.game, nullptr);
        Tick();
        return *scene.game->CharacterControllerList[0];
    }
    // Where the finger touches the fighter's grab collider.
    static Vector2 OnFighter(const CharacterController& fighter) {
        // Aims 0.8 above the feet, at the body and not at the ground under it.
        return ScreenOf(fighter.GetNode().Position() + Vector3(0, 0.8f, 0));
    }
    // The tests name points on the ground in world units and turn them into finger positions; the
    // mover turns them back, so a fighter should end up at the same x and z.
    static Vector2 Ground(float x, float z) { return ScreenOf(Vector3(x, 0, z)); }
    // Compares x and z only; height plays no part.
    static float Flat(const Vector3& a, const Vector3& b) {
        return glm::length(Vector2(a.x - b.x, a.z - b.z));
    }
};

TEST_F(CharacterMoverTest, APressGrabsTheFighterWhichJumpsUnderTheFingerAndFollowsItOverTheOwnHalf) {
    TestScene scene = BuildTestScene();
    CharacterController& fighter = PlayingFighter(scene);
    const Vector2 finger = OnFighter(fighter);
    Press(finger);
    Tick();
    EXPECT_TRUE(fighter.IsTouched());
    EXPECT_TRUE(scene.game->Grabbed());
    EXPECT_EQ(scene.mover->GrapedPlayer(), &fighter.GetNode());
    EXPECT_FALSE(scene.ui->_tutorialPanel->ActiveSelf());
    EXPECT_TRUE(fighter._auraParticle->IsPlaying());
    // The finger points at the body, so its line of sight meets the ground behind the fighter's
    // feet. That is why the fighter jumps on the first frame instead of keeping its place.
    const Vector3 under = scene.mover->GetGroundPositionTouch();
    EXPECT_EQ(fighter.GetNode().Position(), under) << "on the press frame, with no offset";
    EXPECT_EQ(under.y, 0.0f);

    MoveTo(Ground(-2, 6));
    Tick();
    EXPECT_LT(Flat(fighter.GetNode().Position(), {-2, 0, 6}), 1e-3f);
    EXPECT_EQ(fighter.GetNode().Position().y, 0.0f);
}

TEST_F(CharacterMoverTest, DraggingOverTheEnemyHalfOrAWallFreezesTheFighterUntilTheFingerComesBack) {
    TestScene scene = BuildTestScene();
    CharacterController& fighter = PlayingFighter(scene);
    Press(OnFighter(fighter));
    Tick();
    MoveTo(Ground(1, 7));
    Tick();
    // The last place the finger was allowed to lead to; a blocked finger must leave the fighter
    // here.
    const Vector3 lastValid = fighter.GetNode().Position();
    // The first point is in the enemy half, the second at the side of the field, the third behind
    // its near edge. The finger does not return to the own half between them, so the freeze has to
    // last.
    for (Vector2 blocked : {Ground(1, 11), Ground(4.4f, 5), Ground(1, -0.3f)}) {
        MoveTo(blocked);
        Tick(3);
        EXPECT_LT(Flat(fighter.GetNode().Position(), lastValid), 1e-3f) << blocked.x << "," << blocked.y;
    }
    // Once over free ground again the fighter is directly under the finger, without a new press.
    MoveTo(Ground(-1, 5));
    Tick();
    EXPECT_LT(Flat(fighter.GetNode().Position(), {-1, 0, 5}), 1e-3f);
}

TEST_F(CharacterMoverTest, AFighterGrabbedWhileRunningStopsWhereTheFrozenDragLeftIt) {
    TestScene scene = BuildTestScene();
    // PlayingFighter would quiet the fighter, and this case needs one that is really running when
    // it is grabbed.
    Advance(3);
    Click(*scene.hud.tapToStart);
    Tick(10);
    CharacterController& fighter = *scene.game->CharacterControllerList[0];
    ASSERT_TRUE(fighter.GetBotController()->IsRunning());
    Press(OnFighter(fighter));
    Tick();
    MoveTo(Ground(1, 7));
    Tick();
    const Vector3 lastValid = fighter.GetNode().Position();
    MoveTo(Ground(1, 11));
    // Thirty frames are enough for any velocity left from the run to show as a drift, which a
    // fighter that stood still before the grab could not reveal.
    Tick(30);
    EXPECT_LT(Flat(fighter.GetNode().Position(), lastValid), 1e-3f);
}

TEST_F(CharacterMoverTest, LiftingTheFingerThrowsForward) {
    TestScene scene = BuildTestScene();
    CharacterController& fighter = PlayingFighter(scene);
    Press(OnFighter(fighter));
    Advance(0.5f);
    // Kept before the release, since the fighter gives the ball up when it is thrown.
    Platform::Ref<SnowBall> ball(fighter.Ball());
    // The finger lifts far from where it pressed; the throw goes along plus z all the same.
    Release(Ground(0, 3));
    Tick();
    // The mover lets go in the frame of the release, while the ball leaves the hand only at the
    // throw clip's release frame. Hence the further 0.3 s below.
    EXPECT_EQ(scene.mover->GrapedPlayer(), nullptr);
    EXPECT_FALSE(scene.game->Grabbed());
    Advance(0.3f);
    ASSERT_TRUE(ball);
    EXPECT_TRUE(ball->IsThrown());
    EXPECT_GT(ball->Rb()->Velocity().z, 0.0f);
}

TEST_F(CharacterMoverTest, AHitWhileHeldDropsTheFighterWithoutAThrow) {
    TestScene scene = BuildTestScene();
    CharacterController& fighter = PlayingFighter(scene);
    Press(OnFighter(fighter));
    Tick();
    fighter.GetHit({0, 0, -1});
    Tick();
    EXPECT_EQ(scene.mover->GrapedPlayer(), nullptr) << "let go in the next frame";
    // Taken after the mover has let go. The finger is still down, and moving it must no longer
    // move the fighter.
    const Vector3 at = fighter.GetNode().Position();
    MoveTo(Ground(-2, 3));
    Tick();
    EXPECT_EQ(fighter.GetNode().Position(), at);
    Release(Ground(-2, 3));
    // Longer than a throw needs to reach its release frame, so a throw started by the late release
    // would have shown.
    Advance(0.5f);
    EXPECT_FALSE(fighter.GetAnimator() && fighter.GetAnimator()->IsInState("Throw"));
    EXPECT_EQ(fighter.Ball(), nullptr);
}

TEST_F(CharacterMoverTest, PressesOnAThrowingFighterOrOutsidePlayGrabNothing) {
    TestScene scene = BuildTestScene();
    CharacterController& fighter = PlayingFighter(scene);
    Press(OnFighter(fighter));
    Tick();
    // Lifting the finger starts the throw, and the next press comes while that animation still
    // plays.
    Release(OnFighter(fighter));
    Tick();
    ASSERT_TRUE(fighter.IsAiming()) << "in its throw animation";
    Press(OnFighter(fighter));
    Tick();
    EXPECT_EQ(scene.mover->GrapedPlayer(), nullptr);
    // The game's touch flag and the mover's held fighter are separate: the flag is set although no
    // one was picked up.
    EXPECT_TRUE(scene.game->Grabbed()) << "the press still counts as a touch";
    Release(OnFighter(fighter));
    // Lets the throw finish, so that the next press is refused because play is over and not
    // because the fighter is still aiming.
    Advance(1.5f);

    scene.game->GameOver(true);
    Press(OnFighter(fighter));
    Tick();
    EXPECT_EQ(scene.mover->GrapedPlayer(), nullptr);
    EXPECT_FALSE(fighter.IsTouched());
}

}  // namespace
}  // namespace GameTesting
