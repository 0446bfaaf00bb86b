// A steady physics and animation frame allocates nothing: contacts coming and going, casts, animators.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/physics/physics.h"
#include "platform/physics/ragdoll_builder.h"
#include "support/allocation_counter.h"

using namespace Platform;

namespace {

// Runs a busy physics and animation scene frame by frame and checks that, once warmed up, it makes
// no heap allocations. A kinematic fighter swings across a trigger box while eight trigger balls
// are thrown past it, and each frame also performs two casts before ticking the engine. The
// component here adds trigger and animation callbacks into one number, which shows that the
// measured frames really did work. The order matters: warm up, read the number, start the
// allocation counter, then measure.
class Counter : public Component {
public:
    int calls = 0;
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerExit(Collider&) override { ++calls; }
    void OnAnimationEvent(std::string_view) override { ++calls; }
};

using SteadyStepTest = Testing::PhysicsFixture;

TEST_F(SteadyStepTest, SteadyFramesWithContactsCastsAndAnimatorsAllocateNothing) {
    engine().AddSystem<AnimationSystem>();
    Ground();
    Node* hole = Make("Hole", {0, 0, 0});
    hole->AddComponent<BoxCollider>(Vector3(1, 0.2f, 1))->SetTrigger(true);
    // A running fighter: a kinematic capsule walking over the hole and back, animated, with a doll.
    Node* fighter = Make("Fighter", {-3, 0, 0});
    Body(fighter, 1, true);
    fighter->AddComponent<CapsuleCollider>(0.3f, 1.8f, Vector3(0, 0.9f, 0));
    auto* counter = fighter->AddComponent<Counter>();
    Node* model = Make("Model", {-3, 0, 0}, fighter);
    RagdollBuilder::Build(*model);
    auto clip = std::make_shared<AnimationClip>("Run", 0.5f, true);
    // Track paths start at Model, a child of the node that carries the Animator.
    clip->AddRotation("Model/Pelvis/UpperLeg.L", 0, EulerDegrees(-30, 0, 0))
        .AddRotation("Model/Pelvis/UpperLeg.L", 0.25f, EulerDegrees(30, 0, 0))
        .AddRotation("Model/Pelvis/UpperLeg.L", 0.5f, EulerDegrees(-30, 0, 0))
        .AddEvent(0.1f, "Step");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Running", clip);
    fighter->AddComponent<Animator>()->SetController(controller);
    // Snowballs thrown over and over through the hole's trigger.
    std::vector<RigidBody*> balls;
    for (int i = 0; i < 8; ++i) {
        Node* b = Make("Ball", {float(i) * 0.2f - 0.8f, 1, -4});
        balls.push_back(Body(b, 0.2f));
        b->AddComponent<SphereCollider>(0.15f)->SetTrigger(true);
    }
    std::vector<RaycastHit> hits;
    hits.reserve(32);
    int step = 0;
    auto frame = [&] {
        ++step;
        // The sine takes x between -3 and 3 and crosses the hole at x = 0 about every 63 frames
        // (pi / 0.05), so contacts keep starting and ending.
        fighter->SetPosition({3.0f * std::sin(float(step) * 0.05f), 0, 0});
        for (RigidBody* b : balls)
            if (b->GetNode().Position().y < 0.2f) {
                // x is kept, so each ball stays in its own lane when it is thrown again.
                b->GetNode().SetPosition({b->GetNode().Position().x, 1, -4});
                b->SetVelocity({0, 3, 8});
            }
        Physics::BoxCastAll({0, 0.5f, -5}, Vector3(0.1f), {0, 0, 1}, hits, IdentityRotation(), 10);
        Physics::RaycastAll({0, 5, 0}, {0, -1, 0}, hits);
        engine().Tick(0.02f);
    };
    for (int i = 0; i < 400; ++i) frame();  // warm up: every list reaches its size
    // Callbacks from the warm-up must not count towards the check at the end, so the total so far
    // is subtracted.
    const int before = counter->calls;
    Testing::AllocationCounter allocations;
    // 400 frames of 0.02 s make 8 s, sixteen times the length of the 0.5 s clip.
    for (int i = 0; i < 400; ++i) frame();
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GT(counter->calls - before, 10) << "contacts and events did happen meanwhile";
}

}  // namespace
