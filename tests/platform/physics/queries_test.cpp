// Ray and box casts: closest hit, layer masks, trigger choice, every hit in distance order.
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"

using namespace Platform;

namespace {

class QueryTest : public Testing::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Layers::Define(9, "QueryWall");
        Layers::Define(10, "QueryBody");
        // Along +z from the origin: a trigger at 2, a body-layer box at 4, a wall at 6, a trigger at 8.
        Box("NearTrigger", 2, 0, true);
        Box("Grab", 4, Layers::NameToLayer("QueryBody"), false);
        Box("Wall", 6, Layers::NameToLayer("QueryWall"), false);
        Box("FarTrigger", 8, 0, true);
    }
    Node* Box(const char* name, float z, int layer, bool trigger) {
        Node* n = Make(name, {0, 0, z});
        n->SetLayer(layer);
        n->AddComponent<BoxCollider>(Vector3(1, 1, 1))->SetTrigger(trigger);
        return n;
    }
};

TEST_F(QueryTest, RaycastTakesTheClosestHitThatPassesMaskAndTriggerChoice) {
    struct Case {
        int32_t mask;
        QueryTriggerInteraction triggers;
        float maxDistance;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const int32_t body = Layers::GetMask({"QueryBody"});
    const int32_t wallOrBody = Layers::GetMask({"QueryWall", "QueryBody"});
    const Case cases[] = {
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, Physics::Infinity, "NearTrigger",
         1.5f},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, Physics::Infinity, "Grab", 3.5f},
        {body, QueryTriggerInteraction::Collide, Physics::Infinity, "Grab", 3.5f},
        {Layers::GetMask({"QueryWall"}), QueryTriggerInteraction::Collide, Physics::Infinity, "Wall", 5.5f},
        {wallOrBody, QueryTriggerInteraction::Collide, Physics::Infinity, "Grab", 3.5f},
        {wallOrBody, QueryTriggerInteraction::Collide, 3.0f, nullptr, 0},
        {Layers::GetMask({"NoSuchLayer"}), QueryTriggerInteraction::Collide, Physics::Infinity, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected ? c.expected : "no hit");
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
    world->SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->Name(), "Grab") << "the global choice ignores triggers";
}

TEST_F(QueryTest, RaycastAllReturnsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits;
    ASSERT_EQ(Physics::RaycastAll({0, 0, 10}, {0, 0, -1}, hits), 4);
    const char* order[] = {"FarTrigger", "Wall", "Grab", "NearTrigger"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hits[size_t(i)].collider->Name(), order[i]);
        EXPECT_NEAR(hits[size_t(i)].distance, 1.5f + 2.0f * float(i), 1e-3f);
    }
    EXPECT_EQ(Physics::RaycastAll({0, 0, 10}, {0, 0, -1}, hits, Physics::Infinity,
                                  Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore),
              2);
}

TEST_F(QueryTest, BoxCastReturnsAllHitsInDistanceOrderIncludingTheOneItStartsIn) {
    // The aiming line: a 0.2 cube swept along +z from inside the near trigger.
    std::vector<RaycastHit> hits;
    const int n = Physics::BoxCastAll({0, 0, 2}, Vector3(0.1f), {0, 0, 1}, hits, IdentityRotation(), 7.0f);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(hits[0].collider->Name(), "NearTrigger");
    EXPECT_EQ(hits[0].distance, 0.0f);
    const char* order[] = {"NearTrigger", "Grab", "Wall", "FarTrigger"};
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(hits[size_t(i)].collider->Name(), order[i]);
        // The box's front face (z + 0.1) meets each front face (z - 0.5).
        EXPECT_NEAR(hits[size_t(i)].distance, 2.0f * float(i) - 0.6f, 0.05f);
        EXPECT_NEAR(hits[size_t(i)].point.z, 2.0f * float(i) + 1.5f, 0.05f);
        EXPECT_GE(hits[size_t(i)].distance, hits[size_t(i) - 1].distance);
    }
    // Shorter casts stop early; masks and triggers filter as for rays.
    EXPECT_EQ(Physics::BoxCastAll({0, 0, 2}, Vector3(0.1f), {0, 0, 1}, hits, IdentityRotation(), 3.0f), 2);
    EXPECT_EQ(Physics::BoxCastAll({0, 0, 2}, Vector3(0.1f), {0, 0, 1}, hits, IdentityRotation(), 7.0f,
                                  Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore),
              2);
    EXPECT_EQ(Physics::BoxCastAll({0, 0, 2}, Vector3(0.1f), {0, 0, 1}, hits, IdentityRotation(), 7.0f,
                                  Layers::GetMask({"QueryWall"})),
              1);
    // A box that misses sideways hits nothing.
    EXPECT_EQ(Physics::BoxCastAll({3, 0, 0}, Vector3(0.1f), {0, 0, 1}, hits, IdentityRotation(), 10.0f), 0);
}

TEST_F(QueryTest, ABoxCastCountsTheRoundShapesItStartsInAtDistanceZeroWhetherDeepOrShallow) {
    // A fighter's capsule (as the aiming line starts in it) and a ball, away from the boxes above;
    // the cast runs along +z, away from both, so only starting inside them makes a hit.
    Node* fighter = Make("Fighter", {10, 0, 0});
    fighter->AddComponent<CapsuleCollider>(0.34f, 1.5f, Vector3(0, 0.75f, 0));
    Node* ball = Make("Ball", {-10, 1, 0});
    ball->AddComponent<SphereCollider>(0.3f);
    const struct {
        Vector3 start;
        const char* inside;  // nullptr: none
    } cases[] = {
        {{10, 0.5f, 0}, "Fighter"},         // on its axis, deep inside
        {{10.2f, 0.5f, -0.1f}, "Fighter"},  // the box's corners reach through its side
        {{10, 1.2f, 0}, "Fighter"},         // in its top cap
        {{10, 1.4f, -0.1f}, "Fighter"},     // the box pokes out of the cap
        {{10.5f, 0.5f, -0.1f}, nullptr},    // beside it
        {{-10, 1, 0}, "Ball"},
        {{-10, 1.25f, -0.1f}, "Ball"},
        {{-10, 1.45f, -0.1f}, nullptr},
    };
    std::vector<RaycastHit> hits;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.x << " " << c.start.y << " " << c.start.z);
        const int n = Physics::BoxCastAll(c.start, Vector3(0.1f), {0, 0, 1}, hits, IdentityRotation(), 3.0f);
        ASSERT_EQ(n, c.inside ? 1 : 0);
        if (!c.inside) continue;
        EXPECT_EQ(hits[0].collider->Name(), c.inside);
        EXPECT_EQ(hits[0].distance, 0.0f);
        EXPECT_EQ(hits[0].point, c.start);
        EXPECT_EQ(hits[0].normal, Vector3(0, 0, -1));
    }
}

TEST_F(QueryTest, CastsSeeCollidersThatMovedOrLeftSinceTheLastStep) {
    Node* wall = Make("Mover", {5, 0, 3});
    wall->AddComponent<BoxCollider>(Vector3(1, 1, 1));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));
    wall->SetPosition({5, 0, 7});
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    wall->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));

    // A body moved by the last steps is found where it is now, not where its bounds were.
    Node* ball = Make("Ball", {-5, 0, 0});
    Body(ball, 1, false, false)->SetVelocity({0, 0, 10});
    ball->AddComponent<SphereCollider>(0.25f);
    Step(30);
    ASSERT_TRUE(Physics::Raycast({-5, 5, 6}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->Name(), "Ball");
    EXPECT_NEAR(hit.point.y, 0.25f, 1e-3f);
}

}  // namespace
