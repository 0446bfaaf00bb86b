// Rigid bodies: force modes, gravity and drag, kinematic and dynamic poses, sleep, layers and the matrix.
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"

using namespace Platform;

namespace {

using BodyTest = Testing::PhysicsFixture;

// Drives rigid bodies through whole engine ticks and compares their motion, sleep state and build
// counts with values worked out by hand. Each test builds nodes with the fixture's helpers,
// changes a body or its node, and advances the world in steps of 0.02 s before reading the
// simulated result. Tests that loop over cases destroy their nodes after each pass, so one case
// cannot touch the next.
TEST_F(BodyTest, ForceModesGiveTheirVelocityChangeOverOneStep) {
    struct Case {
        ForceMode mode;
        float mass;
        float amount;
        float speed;  // after one 0.02 s step
    };
    // Force is scaled by the step and divided by mass: 10 on mass 2 gives 0.1, and 600 on mass 0.5
    // gives 24. Impulse is only divided by mass, 10 / 2 = 5. Acceleration is only scaled by the
    // step, 10 * 0.02 = 0.2, and VelocityChange is taken as it is.
    const Case cases[] = {
        {ForceMode::Force, 2.0f, 10.0f, 10.0f * 0.02f / 2.0f},
        {ForceMode::Force, 0.5f, 600.0f, 600.0f * 0.02f / 0.5f},
        {ForceMode::Impulse, 2.0f, 10.0f, 5.0f},
        {ForceMode::VelocityChange, 2.0f, 3.0f, 3.0f},
        {ForceMode::Acceleration, 2.0f, 10.0f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Node* n = Make("Ball", {0, 5, 0});
        RigidBody* rb = Body(n, c.mass, false, false);
        n->AddComponent<SphereCollider>(0.2f)->SetTrigger(true);
        Step(1);
        rb->AddForce({0, 0, c.amount}, c.mode);
        Step(1);
        // The tolerance is relative because the expected speeds run from 0.1 to 24; one fixed
        // margin would be too loose or too tight.
        EXPECT_NEAR(rb->Velocity().z, c.speed, c.speed * 1e-4f);
        Step(1);
        EXPECT_NEAR(rb->Velocity().z, c.speed, c.speed * 1e-4f) << "a continuous force lasts one step";
        DestroyImmediate(n);
    }
}

TEST_F(BodyTest, ThrowFromAKinematicHoldKeepsTheWholeForce) {
    // A held snowball is kinematic; the throw makes it dynamic and adds the force in the same call.
    Node* hand = Make("Hand", {0, 1, 0});
    Node* ball = Make("Ball", {0, 1, 0}, hand);
    RigidBody* rb = Body(ball, 0.5f, true, true);
    ball->AddComponent<SphereCollider>(0.1f)->SetTrigger(true);
    Step(3);
    // Only the hand is moved. The ball's node follows as its child, and the kinematic body has to
    // pick that up.
    hand->SetPosition({1, 1, 0});
    Step(1);
    EXPECT_NEAR(ball->Position().x, 1.0f, 1e-5f) << "a kinematic body follows its node";
    ball->SetParent(nullptr);
    rb->SetKinematic(false);
    rb->AddForce({0, 0, 500}, ForceMode::Force);
    Step(1);
    // The full push is 500 * 0.02 / 0.5 = 20. The fall speed of about 0.196 checked next shows
    // that gravity also acts from the first dynamic step.
    EXPECT_NEAR(rb->Velocity().z, 500 * 0.02f / 0.5f, 1e-3f);
    EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.02f, 1e-3f);
    // The position advances with the velocity already updated in this step, so the ball has moved
    // 20 * 0.02 = 0.4 after a single step.
    EXPECT_NEAR(ball->Position().z, 20.0f * 0.02f, 1e-3f) << "a dynamic body moves its node";
}

TEST_F(BodyTest, GravityDragAndSleep) {
    Ground();
    Node* falling = Make("Falling", {0, 3, 0});
    RigidBody* rb = Body(falling, 1);
    falling->AddComponent<SphereCollider>(0.5f);
    Node* floating = Make("Floating", {3, 3, 0});
    Body(floating, 1, false, false);
    floating->AddComponent<SphereCollider>(0.5f);
    Node* dragged = Make("Dragged", {6, 3, 0});
    RigidBody* slow = Body(dragged, 1, false, false);
    slow->SetDrag(5);
    dragged->AddComponent<SphereCollider>(0.5f);
    slow->SetVelocity({0, 0, 10});
    Step(1);
    EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.02f, 1e-3f);
    // Drag divides the speed: 10 / (1 + 0.1) is about 9.09. The margin of 0.02 is narrow enough to
    // tell this from multiplying by 0.9, which would give 9.0.
    EXPECT_NEAR(slow->Velocity().z, 10.0f / (1 + 5 * 0.02f), 0.02f);
    // 200 steps are 4 s. The fall of 2.5 units takes about 0.7 s, which leaves the rest for
    // settling and falling asleep.
    Step(200);
    EXPECT_NEAR(falling->Position().y, 0.5f, 0.05f) << "comes to rest on the ground";
    EXPECT_NEAR(floating->Position().y, 3.0f, 1e-4f);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    EXPECT_FALSE(rb->IsSleeping()) << "a force wakes a body";
}

// A fallen rag doll lies under its fighter's root, whose body the game may leave dynamic and awake:
// the doll must still fall asleep, and as soon as it asks, or it costs every step of the rest of the
// level.
TEST_F(BodyTest, ABodyAtRestSleepsAfterItsDelayEvenUnderAParentBodyKeptAwake) {
    struct Case {
        float delay;
        int earliest, latest;  // steps of 0.02 s; it lands after about 0.3 s
    };
    // The windows count steps from the start, fall included. A delay of 0.5 s is 25 steps, and
    // with some 15 steps of falling that makes about 40, inside 30 to 60.
    const Case cases[] = {
        {RigidBody::kDefaultSleepDelay, 110, 150},
        {0.5f, 30, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        Node* ground = Ground();
        Node* root = Make("Root", {0, 2, 0});
        // Without gravity and with only a trigger, the parent hovers at y = 2 and never pushes the
        // doll, so it can affect the child only through the node hierarchy.
        RigidBody* parent = Body(root, 1, false, false);
        root->AddComponent<SphereCollider>(0.2f)->SetTrigger(true);
        Node* doll = Make("Doll", {0, 0.8f, 0}, root);
        RigidBody* child = Body(doll, 1);
        child->SetSleepDelay(c.delay);
        doll->AddComponent<BoxCollider>(Vector3(1, 0.5f, 1));
        // -1 means not seen yet. Only the first sleep and the first waking after it are recorded.
        int asleepAt = -1, wokenAt = -1;
        for (int step = 1; step <= 170; ++step) {
            // Waking the parent before each step keeps it active throughout, so its pose is
            // written back while the child tries to rest.
            parent->WakeUp();
            Step(1);
            if (asleepAt < 0 && child->IsSleeping()) asleepAt = step;
            if (asleepAt > 0 && wokenAt < 0 && !child->IsSleeping()) wokenAt = step;
        }
        EXPECT_GE(asleepAt, c.earliest);
        EXPECT_LE(asleepAt, c.latest) << "asleep at step " << asleepAt;
        EXPECT_EQ(wokenAt, -1) << "woken again at step " << wokenAt << " by its parent's write-back";
        // The box is 0.5 high, so its centre rests at 0.25 although its parent node stays at 2.
        EXPECT_NEAR(doll->Position().y, 0.25f, 0.05f);
        EXPECT_NEAR(root->Position().y, 2.0f, 1e-4f);
        // Destroying the root takes the doll with it, so the next case starts with an empty scene.
        DestroyImmediate(root);
        DestroyImmediate(ground);
    }
}

TEST_F(BodyTest, AGravityScaleHoldsForThatBodyThroughKinematicSwitchesAndWorldChanges) {
    Node* light = Make("Light", {0, 3, 0});
    RigidBody* scaled = Body(light, 1, true);
    // The scale is set while the body is still kinematic and has to survive the switch to dynamic
    // below.
    scaled->SetGravityScale(0.25f);
    light->AddComponent<SphereCollider>(0.2f);
    Node* plain = Make("Plain", {3, 3, 0});
    RigidBody* full = Body(plain, 1);
    plain->AddComponent<SphereCollider>(0.2f);
    Step(1);
    scaled->SetKinematic(false);  // as a snowball leaves the hand
    Step(1);
    // One dynamic step at a quarter of gravity gives about -0.049. The plain body has fallen for
    // both steps and has about -0.392.
    EXPECT_NEAR(scaled->Velocity().y, -9.81f * 0.25f * 0.02f, 1e-3f);
    EXPECT_NEAR(full->Velocity().y, -9.81f * 0.02f * 2, 1e-3f);
    Platform::Physics::SetGravity({0, -4, 0});
    // Comparing with the speed just before the step isolates the new gravity: -4 * 0.25 * 0.02 =
    // -0.02.
    const float before = scaled->Velocity().y;
    Step(1);
    EXPECT_NEAR(scaled->Velocity().y - before, -4 * 0.25f * 0.02f, 1e-3f);
}

TEST_F(BodyTest, KinematicBodiesNeverSleepAndPushDynamicOnes) {
    Node* pusher = Make("Pusher", {-2, 0.5f, 0});
    RigidBody* kinematic = Body(pusher, 1, true);
    pusher->AddComponent<BoxCollider>(Vector3(1, 1, 1));
    Node* crate = Make("Crate", {0, 0.5f, 0});
    Body(crate, 1, false, false);
    crate->AddComponent<BoxCollider>(Vector3(1, 1, 1));
    Step(150);
    EXPECT_FALSE(kinematic->IsSleeping());
    // 50 moves of 0.05 carry the pusher from -2 to 0.5. Its front face then stands at 1.0, so a
    // crate of half width 0.5 must be near 1.5; the check at 1.3 allows some overlap.
    for (int i = 0; i < 50; ++i) {
        pusher->SetPosition(pusher->Position() + Vector3(0.05f, 0, 0));
        Step(1);
    }
    EXPECT_NEAR(pusher->Position().x, 0.5f, 1e-4f);
    EXPECT_GT(crate->Position().x, 1.3f) << "the crate was pushed out of the way";
}

TEST_F(BodyTest, LayerMatrixLetsIgnoreGroundFallThroughAndFollowsLayerChanges) {
    Layers::Define(11, "TestGround");
    Layers::Define(12, "IgnoreGround");
    const int groundLayer = Layers::NameToLayer("TestGround");
    const int ignoreGround = Layers::NameToLayer("IgnoreGround");
    Physics::IgnoreLayerCollision(ignoreGround, groundLayer);
    // The layers are given in the opposite order to the call above, which shows that the rule
    // applies both ways. The next check shows that layer 0 still meets the ground.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(groundLayer, ignoreGround));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(groundLayer, 0));
    Ground(groundLayer);
    Node* standing = Make("Standing", {0, 1, 0});
    Body(standing, 1);
    standing->AddComponent<SphereCollider>(0.5f);
    Node* sinking = Make("Sinking", {2, 1, 0});
    sinking->SetLayer(ignoreGround);
    Body(sinking, 1);
    sinking->AddComponent<SphereCollider>(0.5f);
    // 60 steps are 1.2 s, enough to fall about 7 units. The limit of -1.5 lies below the underside
    // of the ground at -1, so passing it means the body went right through.
    Step(60);
    EXPECT_NEAR(standing->Position().y, 0.5f, 0.05f);
    EXPECT_LT(sinking->Position().y, -1.5f);
    // A body that changes layer at run time follows the matrix from the next step.
    standing->SetLayer(ignoreGround);
    Step(60);
    EXPECT_LT(standing->Position().y, -1.5f);
}

TEST_F(BodyTest, ChildCollidersMoveWithTheNearestBodyAbove) {
    Ground();
    Node* root = Make("Root", {0, 3, 0});
    // With rotation frozen the body cannot topple over its low foot, so the resting heights below
    // stay predictable.
    Body(root, 1)->SetFreezeRotation(true);
    Node* foot = Make("Foot", {0, 2, 0}, root);  // one unit below the body's origin
    foot->AddComponent<BoxCollider>(Vector3(0.5f, 0.5f, 0.5f));
    Step(150);
    // The foot's half height of 0.25 plus the one unit up to the body's origin gives 1.25.
    EXPECT_NEAR(root->Position().y, 1.25f, 0.05f) << "the foot rests on the ground";
    EXPECT_NEAR(foot->Position().y, 0.25f, 0.05f);
    EXPECT_EQ(foot->GetComponent<Collider>()->AttachedRigidbody(), root->GetComponent<RigidBody>());
}

TEST_F(BodyTest, CollidersChangeBodyWhenABodyComesOrGoesAboveThem) {
    Node* root = Make("Root", {0, 3, 0});
    Node* foot = Make("Foot", {0, 2, 0}, root);
    Collider* collider = foot->AddComponent<BoxCollider>(Vector3(0.5f));
    Step(1);
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    RigidBody* body = Body(root, 1, true);
    // No step lies between adding the body and this check: the attachment changes at once. The
    // same holds below when the body is destroyed.
    EXPECT_EQ(collider->AttachedRigidbody(), body);
    root->SetPosition({4, 3, 0});
    Step(1);
    EXPECT_TRUE(Physics::Raycast({4, 10, 0}, {0, -1, 0}, 20.0f)) << "the foot moved with its new body";
    DestroyImmediate(body);
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    root->SetPosition({-4, 3, 0});
    Step(1);
    EXPECT_TRUE(Physics::Raycast({-4, 10, 0}, {0, -1, 0}, 20.0f)) << "static again, it follows its node";
    // The old spot must be empty, or a shape of the destroyed body would still be in the world.
    EXPECT_FALSE(Physics::Raycast({4, 10, 0}, {0, -1, 0}, 20.0f));
}

TEST_F(BodyTest, ABodyMovedFromOutsideIsMovedNotRebuiltUnlessAColliderMovesOnIt) {
    Node* root = Make("Root", {0, 3, 0});
    Body(root, 1, true);
    Node* foot = Make("Foot", {0, 2, 0}, root);
    foot->AddComponent<BoxCollider>(Vector3(0.5f));
    Step(1);
    // The first step builds the body, so the count is taken after it and later differences show
    // rebuilds alone.
    const int built = world->BuildCounts().bodies;
    for (int i = 1; i <= 5; ++i) {
        root->SetPosition({float(i), 3, 0});
        Step(1);
    }
    EXPECT_EQ(world->BuildCounts().bodies, built);
    EXPECT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, 20.0f));
    foot->SetLocalPosition({1, -1, 0});  // the shape moves on its body: rebuilt once
    // Two steps, so that a body rebuilt on every step would show up as more than one extra build.
    Step(2);
    EXPECT_EQ(world->BuildCounts().bodies, built + 1);
    // The root stands at x = 5 and the foot is now 1 to its side, so the ray has to find it at 6.
    EXPECT_TRUE(Physics::Raycast({6, 10, 0}, {0, -1, 0}, 20.0f));
}

TEST_F(BodyTest, FreezeRotationKeepsOffCentreImpulsesFromTurningTheBody) {
    for (bool freeze : {false, true}) {
        Node* n = Make("Crate", {0, 5, 0});
        RigidBody* rb = Body(n, 1, false, false);
        rb->SetFreezeRotation(freeze);
        n->AddComponent<BoxCollider>(Vector3(1, 1, 1));
        Step(1);
        // The push acts 0.5 to the side of the centre, a turning impulse of 0.5 * 5 = 2.5 about y.
        // The unfrozen pass proves that it would turn the crate; the speed along z is 5 in both.
        rb->AddForceAtPosition({0, 0, 5}, {0.5f, 5, 0}, ForceMode::Impulse);
        Step(5);
        EXPECT_NEAR(rb->Velocity().z, 5.0f, 1e-3f);
        if (freeze)
            EXPECT_NEAR(glm::length(rb->AngularVelocity()), 0.0f, 1e-6f);
        else
            EXPECT_GT(glm::length(rb->AngularVelocity()), 1.0f);
        DestroyImmediate(n);
    }
}

}  // namespace

// A setting that rebuilds the body, changed in the same frame as a new velocity, must not bring
// back the velocity Bullet held before: the velocity set last wins, and reads before the rebuild see
// the moving body.
TEST_F(BodyTest, AVelocitySetBeforeARebuildSurvivesIt) {
    struct Case {
        const char* name;
        std::function<void(RigidBody&)> change;
    };
    const Case cases[] = {
        {"drag", [](RigidBody& rb) { rb.SetDrag(0); }},
        {"mass", [](RigidBody& rb) { rb.SetMass(2); }},
        {"collider", [](RigidBody& rb) { rb.GetNode().GetComponent<SphereCollider>()->SetRadius(0.3f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* ball = Make("Ball", {0, 5, 0});
        RigidBody* rb = Body(ball, 1, false, false);
        ball->AddComponent<SphereCollider>(0.2f);
        rb->SetVelocity({0, 0, 10});
        // The steps let the simulation hold a speed of 10 along z. It differs from the later
        // velocity in direction, so an old value that comes back shows up in z.
        Step(2);
        ASSERT_NEAR(rb->Velocity().z, 10, 1e-3f);

        c.change(*rb);
        EXPECT_NEAR(rb->Velocity().z, 10, 1e-3f) << "still moving until the rebuild";
        rb->SetVelocity({3, 0, 0});
        EXPECT_NEAR(rb->Velocity().x, 3, 1e-3f);
        rb->SetAngularVelocity({0, 1, 0});
        // This step carries out the pending rebuild, after which the values set last must be in
        // force.
        Step(1);
        EXPECT_NEAR(rb->Velocity().x, 3, 1e-3f);
        EXPECT_NEAR(rb->Velocity().z, 0, 1e-3f);
        EXPECT_NEAR(rb->AngularVelocity().y, 1, 0.1f);
        DestroyImmediate(ball);
    }
}
