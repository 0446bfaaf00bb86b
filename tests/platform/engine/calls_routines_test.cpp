// Delayed and repeating calls by name, routines and their waits, and the clocks under a time scale.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {
// Drives named calls, routines and the clocks through a bare component that the fixture makes anew
// for each test. Calls and routines are started on that host, frames are stepped with Tick or
// Advance, and counters or logs captured by reference show what ran. Tick steps frames of 1/60 s,
// so 60 of them make one unscaled second. Advances stop a little before or after a due time, so
// that rounding over many frames cannot decide a result.
class Host : public Component {};

class CallsTest : public Testing::EngineFixture {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        host = CreateNode("host")->AddComponent<Host>();
    }
};
}  // namespace

TEST_F(CallsTest, InvokeFiresOnceAfterItsDelayOnTheGameClock) {
    int calls = 0;
    host->Invoke("Ping", 0.5f, [&] { ++calls; });
    EXPECT_TRUE(host->IsInvoking("Ping"));
    Advance(0.45f);
    EXPECT_EQ(calls, 0);
    Advance(0.1f);
    // 0.45 + 0.1 = 0.55 s, just past the delay of 0.5 s.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host->IsInvoking("Ping"));
    Advance(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CallsTest, InvokeFollowsTheTimeScale) {
    int calls = 0;
    Time::SetTimeScale(0.5f);
    host->Invoke("Ping", 1.0f, [&] { ++calls; });
    // At half speed 1.5 s is 0.75 game seconds, short of the delay of 1; the next 0.6 s brings it
    // to 1.05.
    Advance(1.5f);
    EXPECT_EQ(calls, 0);
    Advance(0.6f);
    EXPECT_EQ(calls, 1);
    Time::SetTimeScale(0.0f);
    host->Invoke("Ping", 0.1f, [&] { ++calls; });
    Advance(5.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CallsTest, RepeatingCallsRunAtTheirRateUntilCancelledByNameOrAll) {
    int a = 0, b = 0;
    host->InvokeRepeating("A", 0.0f, 0.25f, [&] { ++a; });
    host->InvokeRepeating("B", 0.1f, 0.5f, [&] { ++b; });
    // The extra 0.01 s keeps the call due at exactly 1.0 inside the span.
    Advance(1.01f);
    EXPECT_EQ(a, 5);  // 0, .25, .5, .75, 1.0
    EXPECT_EQ(b, 2);  // .1, .6
    host->CancelInvoke("A");
    Advance(1.0f);
    EXPECT_EQ(a, 5);
    // By 2.01 s B has also run at 1.1 and 1.6; cancelling A by name left it alone.
    EXPECT_EQ(b, 4);
    host->CancelInvoke();
    Advance(1.0f);
    EXPECT_EQ(b, 4);
}

TEST_F(CallsTest, CallsOfADestroyedComponentNeverFire) {
    int calls = 0;
    host->Invoke("Ping", 0.1f, [&] { ++calls; });
    Destroy(&host->GetNode());
    Advance(1.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(CallsTest, ClocksSeparateScaledUnscaledAndRealTime) {
    Time::SetTimeScale(0.5f);
    Tick(60);
    EXPECT_NEAR(Time::GameTime(), 0.5, 1e-4);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-4);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 1e-4);
    EXPECT_EQ(Time::FrameCount(), 60);
    engine().Tick(5.0f);  // a stall is clamped for the frame clocks, not for real time
    // The stall of 5 s counts as a third of a second here, while real time takes all of it: 1 + 5
    // = 6.
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 6.0, 1e-4);
}

namespace {
// Counts before it waits, so the first count falls in the call that starts the routine. The
// counter is held by reference and must outlive the routine.
Routine CountFrames(int& counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++counter;
        co_await NextFrame();
    }
}

Routine Sequence(std::vector<std::string>& log, bool& flag) {
    log.push_back("begin");
    co_await WaitForSeconds(0.5);
    log.push_back("after 0.5 s");
    co_await WaitUntil([&] { return flag; });
    log.push_back("flag");
    co_await EndOfFrame();
    log.push_back("end of frame");
    int inner = 0;
    // Waits for a whole routine: the log goes on only once both counted frames are over.
    co_await CountFrames(inner, 2);
    log.push_back("inner " + std::to_string(inner));
}
}  // namespace

TEST_F(CallsTest, RoutineRunsItsFirstStepAtOnceThenFollowsEachWait) {
    std::vector<std::string> steps;
    bool flag = false;
    RoutineHandle h = host->StartRoutine(Sequence(steps, flag));
    EXPECT_TRUE(h);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    Advance(0.52f);
    EXPECT_EQ(steps.back(), "after 0.5 s");
    // The flag is still down, so three more frames add nothing to the log.
    Tick(3);
    EXPECT_EQ(steps.size(), 2u);
    flag = true;
    Tick();
    EXPECT_EQ(steps.back(), "end of frame");  // the condition and the end of that same frame
    Tick(3);
    EXPECT_EQ(steps.back(), "inner 2");
    EXPECT_FALSE(h);
}

TEST_F(CallsTest, StoppedRoutinesAndRoutinesOfDeactivatedNodesGoNoFurther) {
    int a = 0, b = 0;
    RoutineHandle ha = host->StartRoutine(CountFrames(a, 100));
    Node* other = CreateNode("other");
    auto* otherHost = other->AddComponent<Host>();
    otherHost->StartRoutine(CountFrames(b, 100));
    Tick(2);
    host->StopRoutine(ha);
    other->SetActive(false);
    // Taken after the stop and the deactivation; both routines have most of their 100 frames left,
    // so a count that stands still means they were cut off.
    const int a0 = a, b0 = b;
    Tick(5);
    EXPECT_EQ(a, a0);
    EXPECT_EQ(b, b0);
    EXPECT_FALSE(ha);
}

TEST_F(CallsTest, GameSecondWaitsFreezeAtTimeScaleZeroButRealSecondWaitsDoNot) {
    bool game = false, real = false;
    // The lambda captures nothing and takes its flag as a parameter: a coroutine keeps its
    // parameters, but not the captures of a closure that is gone.
    auto waitGame = [](bool& done) -> Routine {
        co_await WaitForSeconds(0.2);
        done = true;
    };
    auto waitReal = [](bool& done) -> Routine {
        co_await WaitForSecondsRealtime(0.2);
        done = true;
    };
    host->StartRoutine(waitGame(game));
    host->StartRoutine(waitReal(real));
    Time::SetTimeScale(0.0f);
    Advance(1.0f);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
}
