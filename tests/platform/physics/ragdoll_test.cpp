// Rag dolls: kinematic while animated, thrown whole by an impulse on the spine once dynamic.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/ragdoll_builder.h"

using namespace Platform;

namespace {

using RagdollTest = Testing::PhysicsFixture;

// Each bone's distance to its parent bone: fixed while the joints hold.
std::vector<float> BoneLinks(const Ragdoll& doll) {
    std::vector<float> links;
    for (RigidBody* rb : doll.bodies) {
        Node& n = rb->GetNode();
        // A bone whose parent has no body adds no link, so the 11 bodies give 10 links. The order
        // follows doll.bodies, which lets two calls on the same doll be compared index by index.
        if (n.Parent() && n.Parent()->GetComponent<RigidBody>())
            links.push_back(Distance(n.Position(), n.Parent()->Position()));
    }
    return links;
}

TEST_F(RagdollTest, ImpulseOnTheSpineThrowsTheWholeDollWhichStaysInOnePiece) {
    Ground();
    Node* fighter = Make("Fighter", {0, 0, 0});
    Node* model = Make("Model", {0, 0, 0}, fighter);
    const Ragdoll doll = RagdollBuilder::Build(*model);
    ASSERT_EQ(doll.bodies.size(), 11u);
    ASSERT_NE(doll.spineBody, nullptr);
    ASSERT_NE(doll.rightHand, nullptr);
    const std::vector<float> rest = BoneLinks(doll);
    ASSERT_EQ(rest.size(), 10u);

    // Kinematic: gravity does nothing and the bones follow the model.
    Step(30);
    EXPECT_NEAR(doll.head->Position().y, 1.52f, 0.01f);
    fighter->SetPosition({1, 0, 0});
    Step(1);
    EXPECT_NEAR(doll.pelvis->Position().x, 1.0f, 1e-4f);
    // One joint for each link between a bone and its parent bone.
    EXPECT_EQ(world->JointCount(), 10);

    // Every bone is released before the push, so none stays kinematic and holds the others back
    // through its joint.
    for (RigidBody* rb : doll.bodies) rb->SetKinematic(false);
    // Normalised, so the impulse has a strength of exactly 200 whatever the direction's
    // components.
    const Vector3 push = glm::normalize(Vector3(0, 0.3f, 1));
    doll.spineBody->AddForce(push * 200.0f, ForceMode::Impulse);
    const Vector3 start = doll.pelvis->Position();
    Step(150);

    const Vector3 end = doll.pelvis->Position();
    EXPECT_GT(end.z - start.z, 1.0f) << "thrown along the push";
    const std::vector<float> after = BoneLinks(doll);
    // Links may stretch by at most 0.05 after 3 s of flight and landing; a joint that gave way
    // would exceed that.
    for (size_t i = 0; i < rest.size(); ++i) EXPECT_NEAR(after[i], rest[i], 0.05f) << "link " << i;
    for (RigidBody* rb : doll.bodies) {
        const Vector3 p = rb->GetNode().Position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_GT(p.y, -0.1f) << rb->Name() << " stays above the ground";
        EXPECT_LT(p.y, 0.8f) << rb->Name() << " lies down";
    }
}

TEST_F(RagdollTest, ASnowballMadeInAHandRebuildsNoDollAndNoJoint) {
    Ground();
    std::vector<Node*> fighters;
    std::vector<Ragdoll> dolls;
    for (int i = 0; i < 3; ++i) {
        fighters.push_back(Make("Fighter", {float(i) * 2, 0, 0}));
        dolls.push_back(RagdollBuilder::Build(*Make("Model", {float(i) * 2, 0, 0}, fighters.back())));
    }
    Step(5);
    // BuildCounts adds up the builds made so far, while JointCount tells how many joints exist
    // now. The snapshot is taken once all three dolls are built, 10 joints each.
    const PhysicsBuildCounts before = world->BuildCounts();
    EXPECT_EQ(before.joints, 30);

    // Held: a kinematic ball under the hand, made after the dolls, as a throw makes it.
    Node* ball = Make("SnowBall", dolls[1].rightHand->Position(), dolls[1].rightHand);
    RigidBody* body = Body(ball, 0.2f, true);
    ball->AddComponent<SphereCollider>(0.12f)->SetTrigger(true);
    // The middle fighter already stands at x = 2, so this moves it one unit along z, taking hand
    // and ball with it.
    fighters[1]->SetPosition({2, 0, 1});  // the fighter walks on with it
    Step(3);
    EXPECT_EQ(world->BuildCounts().bodies, before.bodies + 1) << "only the ball is built";
    EXPECT_EQ(world->BuildCounts().joints, before.joints) << "every doll keeps its constraints";
    EXPECT_NEAR(ball->Position().z, dolls[1].rightHand->Position().z, 1e-4f);
    EXPECT_EQ(ball->GetComponent<Collider>()->AttachedRigidbody(), body);

    // Thrown, then gone: the dolls are left alone again.
    ball->SetParent(nullptr);
    // Becoming dynamic builds the ball a second time, which accounts for the + 2 below. Destroying
    // it adds no further build.
    body->SetKinematic(false);
    Step(3);
    DestroyImmediate(ball);
    Step(3);
    EXPECT_EQ(world->BuildCounts().bodies, before.bodies + 2);
    EXPECT_EQ(world->BuildCounts().joints, before.joints);
    EXPECT_EQ(world->JointCount(), 30);
}

// A standing fighter's doll, animated, is met through the fighter's own capsule: its bones stay out
// of the world until it falls.
TEST_F(RagdollTest, BonesThatDetectNoCollisionsAreOutOfTheWorldUntilTheDollFallsFromWhereItStands) {
    Ground();
    Node* fighter = Make("Fighter", {0, 0, 0});
    const Ragdoll doll = RagdollBuilder::Build(*Make("Model", {0, 0, 0}, fighter));
    // Switched off before the first step, so the bones are never built at all and both counts can
    // be compared with zero.
    for (RigidBody* rb : doll.bodies) rb->SetDetectCollisions(false);
    Step(3);
    const PhysicsBuildCounts out = world->BuildCounts();
    EXPECT_EQ(out.bodies, 0) << "no bone is built into the world";
    EXPECT_EQ(out.joints, 0);
    EXPECT_FALSE(Physics::Raycast({0, 1.2f, -3}, {0, 0, 1}, 6.0f)) << "no query sees a bone";

    // It walks on; the bones follow the animation only.
    fighter->SetPosition({2, 0, 0});
    Step(10);
    EXPECT_EQ(world->BuildCounts().bodies, 0) << "moving costs the world nothing";
    // Made dynamic while still out of the world, the spine shows that neither gravity nor a force
    // reaches it: its node stays at z = 0.
    doll.spineBody->SetKinematic(false);
    doll.spineBody->AddForce({0, 0, 5000}, ForceMode::Force);
    Step(5);
    EXPECT_NEAR(doll.spine->Position().z, 0.0f, 1e-4f) << "nor does gravity or a force move it";

    // Measured while the bones still stand in their animated pose, before any of them can move on
    // its own.
    const std::vector<float> rest = BoneLinks(doll);
    for (RigidBody* rb : doll.bodies) {
        rb->SetKinematic(false);
        rb->SetDetectCollisions(true);
    }
    Step(1);
    EXPECT_NEAR(doll.pelvis->Position().x, 2.0f, 0.05f) << "it falls from where it stands";
    // If the force had been stored until the bone entered the world, it would appear here as a
    // high speed along z.
    EXPECT_LT(std::abs(doll.spineBody->Velocity().z), 0.5f) << "the force given while out was lost";
    EXPECT_EQ(world->BuildCounts().joints, 10);
    // The same ray that found nothing earlier, moved to x = 2, now hits a bone.
    EXPECT_TRUE(Physics::Raycast({2, 1.2f, -3}, {0, 0, 1}, 6.0f));
    Step(150);
    const std::vector<float> after = BoneLinks(doll);
    for (size_t i = 0; i < rest.size(); ++i) EXPECT_NEAR(after[i], rest[i], 0.05f) << "link " << i;
    for (RigidBody* rb : doll.bodies) {
        EXPECT_GT(rb->GetNode().Position().y, -0.1f) << rb->Name() << " lies on the ground";
        EXPECT_LT(rb->GetNode().Position().y, 0.8f) << rb->Name() << " lies down";
    }
}

TEST_F(RagdollTest, DestroyingAFallingDollRemovesEverything) {
    Ground();
    Node* model = Make("Model", {0, 0, 0});
    const Ragdoll doll = RagdollBuilder::Build(*model);
    for (RigidBody* rb : doll.bodies) rb->SetKinematic(false);
    Step(10);
    // The bones below the spine in the hierarchy go with it: 6 of the 11 bodies, each with the
    // joint to its parent. That leaves 5 bodies and 4 joints.
    DestroyImmediate(doll.spine);  // mid-fall, joints to the pelvis and legs included
    Step(10);
    EXPECT_EQ(world->BodyCount(), 5);
    EXPECT_EQ(world->JointCount(), 4);
    DestroyImmediate(model);
    Step(1);
    EXPECT_EQ(world->BodyCount(), 0);
    EXPECT_EQ(world->JointCount(), 0);
    // The ground's collider is the one left. It has no rigid body, so it does not appear in
    // BodyCount.
    EXPECT_EQ(world->ColliderCount(), 1);
}

}  // namespace
