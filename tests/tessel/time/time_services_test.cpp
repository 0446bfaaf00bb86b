// The frame-hook service's events and routines, and the time service's pause switch and scale.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "support/engine_fixture.h"
#include "tessel/time/mono_helpers.h"
#include "tessel/time/time_manager.h"

using namespace Platform;
using Tessel::MonoHelpers;
using Tessel::TimeManager;

namespace {
using MonoHelpersTest = Testing::EngineFixture;

class TimeManagerTest : public Testing::EngineFixture {
protected:
    std::vector<bool> pauses;
    std::vector<float> scales;
    // Subscribes after the component has been added, so the lists hold only what the test itself
    // causes, not anything raised while the service wakes.
    Tessel::ITimeManager* Create() {
        CreateNode("TimeManager")->AddComponent<TimeManager>();
        auto* tm = TimeManager::Instance();
        tm->OnPauseEvent().Subscribe([this](bool p) { pauses.push_back(p); });
        tm->OnTimescaleChangedEvent().Subscribe([this](float s) { scales.push_back(s); });
        return tm;
    }
};

// Counts once as soon as it is started and once more in each later frame, without end. It keeps a
// reference to the counter, which must therefore outlive the routine.
Routine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await NextFrame();
    }
}
}  // namespace

TEST_F(MonoHelpersTest, RaisesFrameAfterFrameAndPhysicsEventsInOrder) {
    Node* node = CreateNode("MonoHelpers");
    node->AddComponent<MonoHelpers>();
    ASSERT_EQ(MonoHelpers::Instance(), node->GetComponent<MonoHelpers>());
    EXPECT_TRUE(node->GetScene().IsPersistent());

    std::vector<std::string> calls;
    auto* mh = MonoHelpers::Instance();
    mh->OnUpdate.Subscribe([&] { calls.push_back("update"); });
    mh->OnAfterUpdate.Subscribe([&] { calls.push_back("after"); });
    mh->OnPhysicsUpdate.Subscribe([&] { calls.push_back("physics"); });
    Tick();  // the first frame runs Start; the hooks begin with it
    calls.clear();
    // Both physics steps come before the frame's single update, and the after-update event closes
    // the frame.
    engine().Tick(0.04f);  // two physics steps owed
    EXPECT_EQ(calls, (std::vector<std::string>{"physics", "physics", "update", "after"}));
}

TEST_F(MonoHelpersTest, RoutinesRunOnTheServiceAndSurviveSceneLoads) {
    engine().RegisterScene({"Other", {}});
    CreateNode("MonoHelpers")->AddComponent<MonoHelpers>();
    int frames = 0;
    RoutineHandle h = MonoHelpers::Instance()->StartRoutine(CountFrames(frames));
    // StartRoutine runs the body up to its first wait, so the count is 1 before any tick. Three
    // ticks then make 4, although a scene was loaded in between.
    EXPECT_EQ(frames, 1);
    ASSERT_TRUE(engine().LoadScene("Other"));
    Tick(3);
    EXPECT_EQ(frames, 4);
    MonoHelpers::Instance()->StopRoutine(h);
    Tick(3);
    EXPECT_EQ(frames, 4);
}

TEST_F(MonoHelpersTest, ASecondInstanceRemovesItselfAndTheFirstKeepsWorking) {
    CreateNode("MonoHelpers")->AddComponent<MonoHelpers>();
    MonoHelpers* first = MonoHelpers::Instance();
    Node* second = CreateNode("MonoHelpers2");
    // Taken before the component is added, because that call already marks the node for removal.
    Ref<Node> secondRef(second);
    second->AddComponent<MonoHelpers>();
    // The duplicate is switched off at once, but its node is only gone after ticks, as the
    // reference shows below.
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(MonoHelpers::Instance(), first);
    int updates = 0;
    first->OnUpdate.Subscribe([&] { ++updates; });
    Tick(2);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(MonoHelpers::Instance(), first);
    // One update for each tick: the duplicate neither raises the first one's event nor stops it.
    EXPECT_EQ(updates, 2);
}

TEST_F(TimeManagerTest, PauseThenScaleThenUnpauseRunsAtTheNewScale) {
    auto* tm = Create();
    EXPECT_FALSE(tm->IsPaused());
    tm->SetIsPaused(true);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // While paused, a new scale is stored as the last one and announced, but the engine stays at
    // 0. Unpausing then applies 0.5 instead of the scale from before the pause.
    tm->SetTimescale(0.5f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(tm->Timescale(), 0.0f);
    EXPECT_EQ(tm->LastTimeScale(), 0.5f);
    tm->SetIsPaused(false);
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // Only SetTimescale announces a scale. The changes to 0 and back that come with pausing are
    // reported through the pause event alone.
    EXPECT_EQ(scales, (std::vector<float>{0.5f}));
    const double before = Time::GameTime();
    engine().Tick(0.1f);
    // At scale 0.5, a tick of 0.1 seconds moves game time by 0.05.
    EXPECT_NEAR(Time::GameTime() - before, 0.05, 1e-6);
}

TEST_F(TimeManagerTest, EveryPauseWriteIsAnnouncedEvenWithoutChange) {
    auto* tm = Create();
    tm->SetIsPaused(true);
    tm->SetIsPaused(true);
    EXPECT_EQ(pauses, (std::vector<bool>{true, true}));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // The repeated pause has not toggled anything, so a new scale is still held back.
    tm->SetTimescale(2.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(TimeManagerTest, CreatedAtScaleZeroItStartsPausedAndStaysStopped) {
    // Must come before Create, since the service takes its paused state and last scale from the
    // engine when it is created.
    Time::SetTimeScale(0.0f);
    auto* tm = Create();
    EXPECT_TRUE(tm->IsPaused());
    EXPECT_EQ(tm->LastTimeScale(), 0.0f);
    // Unpausing restores the last scale, which is 0 here, so the switch alone does not make time
    // run.
    tm->SetIsPaused(false);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(TimeManagerTest, ASecondInstanceRemovesItselfAndTheFirstKeepsWorking) {
    auto* first = Create();
    Node* second = CreateNode("TimeManager2");
    Ref<Node> secondRef(second);
    second->AddComponent<TimeManager>();
    EXPECT_EQ(TimeManager::Instance(), first);
    Tick();
    EXPECT_FALSE(secondRef);
    // Shows that the service still controls the engine's scale once the duplicate is gone.
    first->SetTimescale(0.25f);
    EXPECT_EQ(Time::TimeScale(), 0.25f);
}
