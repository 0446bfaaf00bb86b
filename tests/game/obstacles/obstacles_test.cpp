// Destructibles, holes and pickups: the snowman's two hits and its three balls, the wall's flying
// pieces, hits that change nothing, the hole's ice, and a pickup's spin, pulse and removal.
#include <gtest/gtest.h>

#include "game/obstacles/destructible.h"
#include "game/obstacles/hole.h"
#include "game/obstacles/pick_up.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/test_rigs.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::Vector3;

// Calls Destruct and DestroyPickUp directly on objects instantiated from the shared rig templates,
// with no thrown snowball involved. Each test runs a frame before its first call, then reads state
// at once or after Advance has let physics and timers work. The balls' wake-up and the pickup's
// removal are checked on both sides of their deadline, so a delay that drifts too far either way
// fails.
class ObstaclesTest : public GameFixture {
protected:
    // The node must carry a Destructible, because the pointer is dereferenced straight away.
    static Destructible& Ball(const Platform::Ref<Platform::Node>& node) {
        return *node->GetComponent<Destructible>();
    }
};

TEST_F(ObstaclesTest, ASnowmanBreaksOnItsSecondHitIntoThreeBallsThatWakeAfterTheyLand) {
    Destructible& snowman =
        *Platform::InstantiateAt(SnowmanTemplate(), {0, 0, 12}, Platform::IdentityRotation());
    Tick();
    // Half a unit in front of the snowman at z 12, on the side a throw along +z comes from.
    const Vector3 hitAt{0, 1, 11.5f};
    snowman.Destruct({0, 0, 1}, false, hitAt);
    EXPECT_EQ(snowman.HitCounter(), 1);
    EXPECT_TRUE(snowman._hitParticle->IsPlaying());
    EXPECT_EQ(snowman._hitParticle->GetNode().Position(), hitAt);
    EXPECT_FALSE(snowman.IsDestructed());
    EXPECT_FALSE(Ball(snowman._middleSnowBall).IsActivate());

    snowman.Destruct({0, 0, 1}, false, hitAt);
    EXPECT_TRUE(snowman.IsDestructed());
    EXPECT_FALSE(snowman._mainCollider->Enabled());
    EXPECT_TRUE(snowman.GetNode().ActiveSelf()) << "the snowman stays with its broken parts";
    // At 0.15 s after the break the middle ball must still ignore a hit; by 0.35 s in all it must
    // have landed and woken.
    Advance(0.15f);
    Ball(snowman._middleSnowBall).Destruct({0, 0, 1}, false, hitAt);
    EXPECT_EQ(Ball(snowman._middleSnowBall).HitCounter(), 0) << "not before the balls have landed";
    Advance(0.2f);
    EXPECT_LT(Platform::Distance(snowman._middleSnowBall->Position(),
                                 snowman._transformForMiddleNowBall->Position() + Vector3(0, 0.3f, 0)),
              1e-3f);
    EXPECT_LT(Platform::Distance(snowman._topSnowBall->Position(),
                                 snowman._transformForTopNowBall->Position() + Vector3(0, 0.3f, 0)),
              1e-3f);
    for (const auto* ball : {&snowman._bottomSnowBall, &snowman._middleSnowBall, &snowman._topSnowBall}) {
        Destructible& piece = Ball(*ball);
        EXPECT_TRUE(piece.IsActivate());
        EXPECT_FALSE(piece.IsObstacleForCharacter()) << "the side of the snowball that broke the snowman";
        // One hit breaks a ball where the snowman needs two. The early hit on the middle ball was
        // not counted, so this is its first as well.
        piece.Destruct({0, 0, 1}, false, hitAt);
        EXPECT_TRUE(piece.IsDestructed());
        EXPECT_FALSE((*ball)->ActiveSelf());
    }
}

TEST_F(ObstaclesTest, BrokenAndSleepingObstaclesIgnoreHits) {
    Destructible& snowman = *Platform::Instantiate(SnowmanTemplate());
    Tick();
    Destructible& sleeping = Ball(snowman._topSnowBall);
    sleeping.Destruct({0, 0, 1}, false, {0, 1, 0});
    EXPECT_EQ(sleeping.HitCounter(), 0);
    for (int i = 0; i < 2; ++i) snowman.Destruct({0, 0, 1}, false, {0, 1, 0});
    // Silences the earlier hits' burst, so a playing particle below could only come from the third
    // hit.
    snowman._hitParticle->Stop(true);
    snowman.Destruct({0, 0, 1}, false, {0, 1, 0});
    EXPECT_EQ(snowman.HitCounter(), 2);
    EXPECT_FALSE(snowman._hitParticle->IsPlaying());
}

TEST_F(ObstaclesTest, AWallsPiecesFlyAlongTheThrowOnItsSecondHit) {
    for (float dir : {1.0f, -1.0f}) {
        Destructible& wall =
            *Platform::InstantiateAt(SnowWallTemplate(), {0, 0, 10}, Platform::IdentityRotation());
        Tick();
        wall.Destruct({0, 0, dir}, dir < 0, {0, 1, 10});
        EXPECT_TRUE(wall._wallPieces[0]->IsKinematic());
        wall.Destruct({0, 0, dir}, dir < 0, {0, 1, 10});
        EXPECT_TRUE(wall.IsDestructed());
        // The pieces were released by the call above, but their velocity shows only after a frame
        // has run.
        Tick();
        for (const auto& piece : wall._wallPieces) {
            EXPECT_FALSE(piece->IsKinematic());
            // Multiplying by dir makes both throws positive: a velocity of -3 along -z becomes 3.
            // The bound follows the rig: with _force 100 and mass 1 it is 0.5 * 100 * 0.02 / 1 =
            // 1.
            EXPECT_GT(piece->Velocity().z * dir, 0.5f * wall._force * 0.02f / piece->Mass());
        }
        // The second pass stands its wall on the same spot, so the first one and its loose pieces
        // must be gone at once.
        Platform::DestroyImmediate(&wall.GetNode());
    }
}

TEST_F(ObstaclesTest, AnOpenedHoleLetsItsIceFall) {
    Hole& hole = *Platform::Instantiate(HoleTemplate());
    Tick();
    const float before = hole._icesRb[0]->Position().y;
    hole.Destruct();
    EXPECT_TRUE(hole.IsDestructed());
    Advance(0.5f);
    EXPECT_LT(hole._icesRb[0]->Position().y, before - 0.5f);
}

TEST_F(ObstaclesTest, APickupSpinsAndPulsesUntilCollectedThenVanishesAndGoesASecondLater) {
    PickUp& coin = *Platform::InstantiateAt(PickupTemplate(false), {0, 1, 10}, Platform::IdentityRotation());
    // Watches the pickup's lifetime. Once it is destroyed coin and model dangle, so the last
    // checks read only this.
    Platform::Ref<PickUp> ref(&coin);
    Tick();
    Platform::Node& model = *coin.Model();
    EXPECT_EQ(&model, coin.GetNode().Child(0));
    Advance(1.0f);
    EXPECT_NEAR(model.LocalScale().x, 1.4f, 0.03f);
    Advance(1.0f);
    EXPECT_NEAR(model.LocalScale().x, 1.0f, 0.03f) << "back every two seconds";
    const float degrees = glm::degrees(glm::angle(coin.GetNode().LocalRotation()));
    // One frame from Tick and 60 from each one-second Advance. With _speed 1 the expected turn is
    // 30 * 121 / 60 = 60.5 degrees.
    const float seconds = 121 * Testing::kFrame;  // the three waits above
    EXPECT_NEAR(degrees, std::fmod(30.0f * coin._speed * seconds, 360.0f), 0.1f);

    coin.DestroyPickUp();
    EXPECT_FALSE(model.ActiveSelf());
    EXPECT_FALSE(coin._shadow->ActiveSelf());
    EXPECT_FALSE(coin._collider->Enabled());
    EXPECT_TRUE(coin._particleSystem->IsPlaying());
    Advance(0.9f);
    EXPECT_TRUE(ref);
    Advance(0.2f);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace GameTesting
