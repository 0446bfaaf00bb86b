// Animator: trigger and integer transitions, trigger consumption, Play, clip end, events, keyed poses.
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

// Records the animation events a component receives.
class EventLog : public Component {
public:
    void OnAnimationEvent(std::string_view name) override { events.emplace_back(name); }
    std::vector<std::string> events;
};

// The fighters' graph in small: idle and running loops, pick-up then throw with its release event,
// a hit, and six dances picked by an integer.
std::shared_ptr<AnimatorController> FighterController() {
    auto c = std::make_shared<AnimatorController>();
    auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
    idle->AddPosition("Arm", 0, {0, 0, 0}).AddPosition("Arm", 1, {0, 0, 0});
    auto run = std::make_shared<AnimationClip>("Running", 0.5f, true);
    run->AddPosition("Arm", 0, {0, 0, 0}).AddPosition("Arm", 0.5f, {0, 1, 0}).AddEvent(0.25f, "Step");
    auto pick = std::make_shared<AnimationClip>("PickUp", 0.5f, false);
    pick->AddRotation("Arm", 0, IdentityRotation()).AddRotation("Arm", 0.5f, EulerDegrees(90, 0, 0));
    auto thr = std::make_shared<AnimationClip>("Throw", 0.6f, false);
    thr->AddPosition("Arm", 0, {0, 0, 0}).AddPosition("Arm", 0.6f, {0, 0, 2}).AddEvent(0.3f, "ThrowEvent");
    const int sIdle = c->AddState("Idle", idle);
    const int sRun = c->AddState("Running", run);
    const int sPick = c->AddState("PickUp", pick);
    const int sThrow = c->AddState("Throw", thr);
    const int sHit = c->AddState("GetHit", std::make_shared<AnimationClip>("GetHit", 0.4f, false));
    for (const char* t : {"Run", "Idle", "PickUp", "Throw", "GetHit", "Dancing"}) c->AddTrigger(t);
    c->AddInteger("DancingType");
    c->AddTransition(AnimatorController::AnyState, sRun).WhenTrigger("Run");
    c->AddTransition(AnimatorController::AnyState, sIdle).WhenTrigger("Idle");
    c->AddTransition(AnimatorController::AnyState, sPick).WhenTrigger("PickUp");
    c->AddTransition(AnimatorController::AnyState, sHit).WhenTrigger("GetHit");
    c->AddTransition(sPick, sThrow).WhenTrigger("Throw");
    c->AddTransition(sThrow, sIdle).AtEnd();
    c->AddTransition(sHit, sIdle).AtEnd();
    for (int k = 0; k < 6; ++k) {
        const int dance =
            c->AddState("Dance" + std::to_string(k), std::make_shared<AnimationClip>("Dance", 1.0f, true));
        c->AddTransition(AnimatorController::AnyState, dance)
            .WhenTrigger("Dancing")
            .WhenInteger("DancingType", ConditionMode::Equals, k);
    }
    return c;
}

class AnimatorTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().AddSystem<AnimationSystem>();
        fighter = CreateNode("Fighter");
        arm = CreateNode("Arm", fighter);
        animator = fighter->AddComponent<Animator>();
        animator->SetController(FighterController());
        first = fighter->AddComponent<EventLog>();
        second = fighter->AddComponent<EventLog>();
        Tick();
    }
    Node* fighter = nullptr;
    Node* arm = nullptr;
    Animator* animator = nullptr;
    EventLog* first = nullptr;
    EventLog* second = nullptr;
};

TEST_F(AnimatorTest, TriggersStaySetUntilATransitionConsumesThem) {
    EXPECT_TRUE(animator->IsInState("Idle")) << "the default state";
    animator->SetTrigger("Run");
    Tick();
    EXPECT_TRUE(animator->IsInState("Running"));
    EXPECT_FALSE(animator->GetTrigger("Run")) << "consumed by the transition";

    // "Throw" only leads out of PickUp: it waits, set, while the fighter runs.
    animator->SetTrigger("Throw");
    Tick(30);
    EXPECT_TRUE(animator->IsInState("Running"));
    EXPECT_TRUE(animator->GetTrigger("Throw"));
    animator->SetTrigger("PickUp");
    Tick();
    EXPECT_TRUE(animator->IsInState("PickUp"));
    Tick();
    EXPECT_TRUE(animator->IsInState("Throw")) << "the waiting trigger fires at once";
    EXPECT_FALSE(animator->GetTrigger("Throw"));

    // A reset trigger never fires; the throw ends by itself.
    animator->SetTrigger("GetHit");
    animator->ResetTrigger("GetHit");
    Advance(0.7f);
    EXPECT_TRUE(animator->IsInState("Idle")) << "the end of the throw clip returns to idle";
}

TEST_F(AnimatorTest, IntegerConditionsPickTheDance) {
    for (int k : {3, 0, 5, 1, 4, 2}) {
        animator->SetInteger("DancingType", k);
        animator->SetTrigger("Dancing");
        Tick();
        EXPECT_TRUE(animator->IsInState("Dance" + std::to_string(k))) << k;
        EXPECT_EQ(animator->GetInteger("DancingType"), k);
    }
    // A trigger whose other condition fails stays set.
    animator->SetInteger("DancingType", 9);
    animator->SetTrigger("Dancing");
    Tick(5);
    EXPECT_TRUE(animator->IsInState("Dance2"));
    EXPECT_TRUE(animator->GetTrigger("Dancing"));
}

TEST_F(AnimatorTest, PlayJumpsWithoutAFadeAndPosesFollowTheKeys) {
    animator->Play("Running", 0.5f);
    EXPECT_TRUE(animator->IsInState("Running"));
    EXPECT_FALSE(animator->IsInTransition());
    Tick();
    // Half way through the 0.5 s clip plus one frame: y = 0.5 + 2 × (1/60).
    EXPECT_NEAR(arm->LocalPosition().y, 0.5f + 2.0f / 60.0f, 1e-3f);

    // A triggered transition cross-fades: the pose moves between the two clips, then settles.
    animator->Play("Idle");
    Tick();
    EXPECT_NEAR(arm->LocalPosition().y, 0.0f, 1e-4f);
    animator->SetTrigger("PickUp");
    Tick();
    EXPECT_TRUE(animator->IsInTransition());
    Advance(0.5f);
    EXPECT_FALSE(animator->IsInTransition());
    const Vector3 turned = arm->LocalRotation() * Vector3(0, 0, 1);
    EXPECT_NEAR(turned.y, -1.0f, 1e-3f) << "the pick-up clip ends a quarter turn about x";
    log().Clear();
    animator->Play("NoSuchState");
    EXPECT_TRUE(log().Contains(LogLevel::Error, "NoSuchState"));
    EXPECT_TRUE(animator->IsInState("PickUp"));
}

TEST_F(AnimatorTest, EventsReachEveryComponentOnTheNodeOncePerPass) {
    animator->SetTrigger("PickUp");
    animator->SetTrigger("Throw");
    Advance(0.6f);
    EXPECT_EQ(first->events, std::vector<std::string>{"ThrowEvent"});
    EXPECT_EQ(second->events, std::vector<std::string>{"ThrowEvent"});

    // A looping clip raises its event on every cycle: 0.5 s cycles over 1.5 s.
    first->events.clear();
    animator->Play("Running");
    Advance(1.5f);
    EXPECT_EQ(first->events.size(), 3u);

    // A disabled animator (a rag doll) stands still: no events, no pose.
    animator->SetEnabled(false);
    first->events.clear();
    const Vector3 held = arm->LocalPosition();
    Advance(1.0f);
    EXPECT_TRUE(first->events.empty());
    EXPECT_EQ(arm->LocalPosition(), held);
    animator->SetEnabled(true);
    Advance(0.5f);
    EXPECT_EQ(first->events.size(), 1u) << "enabled again, it goes on from where it was";
}

// Handlers that leave the state or destroy the animator's node while events are being raised.
class Disruptor : public Component {
public:
    enum class Act { Play, Destroy } act = Act::Play;
    void OnAnimationEvent(std::string_view name) override {
        if (name != "ThrowEvent") return;
        if (act == Act::Play)
            GetNode().GetComponent<Animator>()->Play("Idle");
        else
            DestroyImmediate(&GetNode());
    }
};

TEST_F(AnimatorTest, HandlersMayLeaveTheStateOrDestroyTheNode) {
    auto* d = fighter->AddComponent<Disruptor>();
    fighter->AddComponent<EventLog>();  // after the disruptor: must not see a left state's event
    auto* late = static_cast<EventLog*>(fighter->Components().back().get());
    animator->Play("Throw");
    Advance(0.4f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(late->events.empty());
    EXPECT_EQ(first->events.size(), 1u);

    d->act = Disruptor::Act::Destroy;
    animator->Play("Throw");
    Advance(0.4f);
    EXPECT_EQ(engine().GetSystem<AnimationSystem>()->Count(), 0u);
}

TEST_F(AnimatorTest, UnknownParametersAreReportedAndChangeNothing) {
    animator->SetTrigger("Jump");
    animator->SetInteger("Run", 3);  // a trigger, not an integer
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "Jump"));
    Tick(3);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

}  // namespace

// A node is told of one change a frame, also while two states fade into each other (each change
// tells its whole subtree), and of none while the clip holds it still; the blend is the same.
TEST_F(AnimatorTest, ABoneIsWrittenOncePerFrameAndNotAtAllWhereItStaysStill) {
    Tick(5);  // idle: keyed still at the origin
    uint64_t version = arm->PoseVersion();
    Tick(3);
    EXPECT_EQ(arm->PoseVersion(), version) << "a still clip moves nothing";

    animator->SetTrigger("Run");  // a fade of 0.1 s from idle into running
    Tick();
    version = arm->PoseVersion();
    float lastY = arm->LocalPosition().y;
    for (int frame = 0; frame < 4; ++frame) {  // within the fade
        Tick();
        EXPECT_EQ(arm->PoseVersion(), version + 1) << "frame " << frame;
        version = arm->PoseVersion();
        EXPECT_GT(arm->LocalPosition().y, lastY) << "frame " << frame;  // on its way up, blended
        EXPECT_LT(arm->LocalPosition().y, 1.0f) << "frame " << frame;
        lastY = arm->LocalPosition().y;
    }
}
