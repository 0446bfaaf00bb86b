// The tween manager through its engine: clocks and time scale, easing, yoyo loops, kills, handles,
// destroyed targets and the per-frame allocation budget.
#include "platform/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/tween/tweens.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"

namespace {

using Platform::Ease;
using Platform::Node;
using Platform::TweenClock;
using Platform::TweenHandle;
using Platform::TweenManager;
using Platform::TweenOptions;
using Platform::Tweens;
using Platform::Vector3;

// Drives a TweenManager through the fixture's engine by stepping frames with Tick and Advance,
// then checks the tweened values, the callback counts and what the handles report. Sixty ticks
// make one real second, so Tick(30) lands halfway through a one-second tween. Callbacks mostly
// capture locals by reference, so no frame may run after those locals are gone unless the tween
// has ended or been killed. The closing tests go through the static Tweens calls instead, once
// with a manager registered and once without.
class TweenTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The manager is built inside this test's engine, so no tween carries over from one test
        // to the next. The test keeps only the address of the returned reference and never deletes
        // it.
        tweens = &engine().AddSystem<TweenManager>(engine().GetClocks());
    }

    TweenManager* tweens = nullptr;
};

// Every kind of tween follows the time scale by default; naming the unscaled clock makes it run on
// real time. One second of tween at each scale, looked at after one and after two real seconds.
TEST_F(TweenTest, EveryKindFollowsTheTimeScaleUnlessToldToIgnoreIt) {
    enum class Kind { Delay, Float, Move, Scale };
    // At scale 0.5 a one-second scaled tween needs two real seconds; at scale 0 it never gets
    // there.
    for (float scale : {0.5f, 0.0f}) {
        for (Kind kind : {Kind::Delay, Kind::Float, Kind::Move, Kind::Scale}) {
            for (bool unscaled : {false, true}) {
                SCOPED_TRACE(testing::Message() << "scale " << scale << " kind " << static_cast<int>(kind)
                                                << (unscaled ? " unscaled" : " default"));
                Platform::Time::SetTimeScale(scale);
                int done = 0;
                TweenOptions options = TweenOptions().OnComplete([&] { ++done; });
                if (unscaled) options.clock = TweenClock::Unscaled;
                Node* node = Platform::CreateNode("moved");
                switch (kind) {
                    case Kind::Delay:
                        // DelayedCall takes its callback and clock directly and not through
                        // TweenOptions, so this kind passes its own counter and leaves options
                        // unused. The call without a clock argument is what exercises the default.
                        if (unscaled)
                            tweens->DelayedCall(
                                1.0f, [&] { ++done; }, TweenClock::Unscaled);
                        else
                            tweens->DelayedCall(1.0f, [&] { ++done; });
                        break;
                    case Kind::Float:
                        tweens->Float(
                            0, 1, 1.0f, [](float) {}, std::move(options));
                        break;
                    case Kind::Move:
                        tweens->Move(node, {1, 0, 0}, 1.0f, std::move(options));
                        break;
                    case Kind::Scale:
                        tweens->Scale(node, {2, 2, 2}, 1.0f, std::move(options));
                        break;
                }
                Tick(60);
                EXPECT_EQ(done, unscaled ? 1 : 0) << "after one real second";
                Tick(60);
                // The scaled tween has now had 2 × 0.5 = 1 second and is done. The unscaled one
                // finished in the first second, and a count still at 1 shows it did not fire
                // again.
                EXPECT_EQ(done, unscaled || scale == 0.5f ? 1 : 0) << "after two real seconds";
                // At scale 0 the default tween is still waiting, and its callback refers to this
                // iteration's done, so it must be gone before the next iteration.
                tweens->KillAll();
                Platform::Destroy(node);
            }
        }
    }
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsCountingWithTheNext) {
    Tick(10);
    int calls = 0;
    // Even a delay of zero does not run the callback inside DelayedCall; it waits for the next
    // tick.
    tweens->DelayedCall(0.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Tick();
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, EasingShapesTheValueBetweenTheEnds) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // Halfway, OutQuad gives 1 - (1 - 0.5)² = 0.75 of the way, hence 7.5 out of 10.
    for (const Case c : {Case{Ease::Linear, 5.0f}, Case{Ease::OutQuad, 7.5f}}) {
        // Starts outside the range 0 to 10, so a setter that is never called cannot pass for a
        // result.
        float value = -1;
        tweens->Float(
            0, 10, 1.0f, [&](float v) { value = v; }, TweenOptions().SetEase(c.ease));
        Tick(30);
        EXPECT_NEAR(value, c.atHalf, 1e-3f);
        Tick(30);
        // Compared exactly, unlike the halfway value: a tween must finish on its end value and not
        // merely near it.
        EXPECT_EQ(value, 10.0f);
    }
}

TEST_F(TweenTest, YoyoGoesBackAndForthWithoutEnd) {
    Node* node = Platform::CreateNode("ball");
    node->SetPosition({0, 1, 0});
    int completions = 0;
    const TweenHandle h =
        tweens->Move(node, {10, 1, 0}, 1.0f,
                     TweenOptions().SetEase(Ease::Linear).SetYoyo().OnComplete([&] { ++completions; }));
    // Each leg lasts one second: out to 10 at 1 s, back to 0 at 2 s, out to 10 again at 3 s.
    const float expected[] = {5, 10, 5, 0, 5, 10};  // every half second
    for (float x : expected) {
        Tick(30);
        EXPECT_NEAR(node->Position().x, x, 1e-3f);
        // Start and target share y = 1, so the interpolation must leave it exactly alone in both
        // directions.
        EXPECT_EQ(node->Position().y, 1.0f);
    }
    EXPECT_TRUE(tweens->IsPlaying(h));
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesFirst) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        Node* node = Platform::CreateNode("box");
        float value = 0;
        int moveDone = 0, floatDone = 0;
        const TweenHandle move = tweens->Scale(
            node, {3, 3, 3}, 1.0f, TweenOptions().SetEase(Ease::Linear).OnComplete([&] { ++moveDone; }));
        const TweenHandle number = tweens->Float(
            0, 10, 1.0f, [&](float v) { value = v; }, TweenOptions().OnComplete([&] { ++floatDone; }));
        Tick(30);
        // The values reached are recorded and not written as numbers, because the float tween runs
        // with the default easing and its halfway value depends on that.
        const float scaleBefore = node->LocalScale().x;
        const float valueBefore = value;

        tweens->Kill(move, complete);
        tweens->Kill(number, complete);
        // With complete set, a repeated kill that still found the tween would raise floatDone to
        // 2.
        tweens->Kill(number, complete);  // a second kill does nothing
        EXPECT_FALSE(tweens->IsPlaying(move));
        EXPECT_FALSE(tweens->IsPlaying(number));
        EXPECT_EQ(node->LocalScale().x, complete ? 3.0f : scaleBefore);
        EXPECT_EQ(value, complete ? 10.0f : valueBefore);
        EXPECT_EQ(moveDone, complete ? 1 : 0);
        EXPECT_EQ(floatDone, complete ? 1 : 0);

        // Enough frames to carry a surviving tween past its end, where it would change the scale
        // or raise a counter.
        Tick(60);
        EXPECT_EQ(node->LocalScale().x, complete ? 3.0f : scaleBefore);
        EXPECT_EQ(moveDone + floatDone, complete ? 2 : 0);
    }
    tweens->Kill(TweenHandle{});  // an empty handle does nothing
    EXPECT_EQ(tweens->PlayingCount(), 0u);
}

TEST_F(TweenTest, OldHandlesNeverReachALaterTween) {
    int first = 0;
    const TweenHandle old = tweens->DelayedCall(0.1f, [&] { ++first; });
    Advance(0.2f);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(tweens->IsPlaying(old));

    int second = 0;
    const TweenHandle next = tweens->DelayedCall(0.1f, [&] { ++second; });
    // Equal ids prove that the slot really was reused; without that the checks below would show
    // nothing. The two handles must therefore differ in something besides id.
    EXPECT_EQ(next.id, old.id);  // the slot is reused...
    tweens->Kill(old, true);     // ...but the old handle cannot touch its new tween
    EXPECT_TRUE(tweens->IsPlaying(next));
    EXPECT_FALSE(tweens->IsPlaying(old));
    // The kill through the old handle asked for completion, so reaching the new tween by mistake
    // would have run this callback at once.
    EXPECT_EQ(second, 0);
    Advance(0.2f);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    std::vector<int> order;
    // Due at 0.5 s but killed at 0.1 s, so a 99 in the order means that the kill failed.
    TweenHandle victim = tweens->DelayedCall(0.5f, [&] { order.push_back(99); });
    tweens->DelayedCall(0.1f, [&] {
        order.push_back(1);
        tweens->Kill(victim);
        // These are added while the manager is in the middle of running a callback. Each closure
        // copies i, since the loop variable is gone when it runs, and only the last one reports,
        // which shows that the end of the batch was kept.
        for (int i = 0; i < 100; ++i)
            tweens->DelayedCall(0.1f, [&order, i] {
                if (i == 99) order.push_back(2);
            });
    });
    Advance(1.0f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(tweens->PlayingCount(), 0u);
}

// The closure that is running stays alive whatever it does to the tweens: it may start enough tweens
// to move every record, or kill its own tween (with or without completing it), and still read its
// captures afterwards.
TEST_F(TweenTest, AnUpdateCallbackOutlivesWhatItDoesToTheTweens) {
    enum class Act { StartMany, KillSelf, CompleteSelf };
    for (Act act : {Act::StartMany, Act::KillSelf, Act::CompleteSelf}) {
        SCOPED_TRACE(static_cast<int>(act));
        // The counters live outside the closure, so they can still be checked once the tween and
        // its callback are gone.
        struct Probe {
            TweenHandle self;
            int updates = 0;
            int completions = 0;
            bool acted = false;
        } probe;
        TweenManager* manager = tweens;
        // Two pointers: small enough to live inside the std::function's own storage, in the record.
        probe.self = tweens->Float(
            0, 1, 1.0f,
            [manager, p = &probe, act](float) {
                ++p->updates;
                if (!p->acted) {
                    // Set before acting, because a completing kill brings one more update through
                    // this same callback, which would otherwise kill again.
                    p->acted = true;
                    if (act == Act::StartMany)
                        for (int i = 0; i < 200; ++i) manager->DelayedCall(5.0f, [] {});
                    else
                        manager->Kill(p->self, act == Act::CompleteSelf);
                }
                ++p->updates;  // the captures are read again after the act
            },
            TweenOptions().OnComplete([p = &probe] { ++p->completions; }));
        // Sixty frames finish the tween; the ten extra show that no further updates follow.
        Tick(70);
        EXPECT_TRUE(probe.acted);
        EXPECT_FALSE(tweens->IsPlaying(probe.self));
        EXPECT_EQ(probe.completions, act == Act::KillSelf ? 0 : 1);
        // Killed during its first update it runs no more; a completing kill adds the final update.
        const int expectedUpdates = act == Act::StartMany ? 2 * 60 : act == Act::KillSelf ? 2 : 4;
        // Each run of the callback adds 2. StartMany gets all 60 updates, so 120; KillSelf gets
        // one, so 2; CompleteSelf gets the first and the final one, so 4.
        EXPECT_EQ(probe.updates, expectedUpdates);
        // After StartMany the 200 five-second calls are still pending and would otherwise run on
        // into the next case.
        tweens->KillAll();
        Tick();
    }
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenQuietly) {
    for (bool killWithComplete : {false, true}) {
        Node* node = Platform::CreateNode("target");
        int done = 0;
        const TweenHandle h = tweens->Move(node, {5, 0, 0}, 1.0f, TweenOptions().OnComplete([&] { ++done; }));
        Tick(10);
        Platform::Destroy(node);
        Tick();  // removed at the end of this frame
        // Asking for completion must neither touch the destroyed node nor report a completion that
        // never happened.
        if (killWithComplete) tweens->Kill(h, true);
        Tick(60);
        EXPECT_FALSE(tweens->IsPlaying(h));
        EXPECT_EQ(done, 0);
    }
    EXPECT_EQ(log().Count(Platform::LogLevel::Error), 0);
    // An empty target yields a handle with id 0. This comes after the log check, so the test
    // leaves open whether such a call logs an error.
    EXPECT_FALSE(tweens->Move(Platform::Ref<Node>(), {1, 1, 1}, 1.0f).id != 0);
}

TEST_F(TweenTest, RunningTweensAllocateNothingPerFrame) {
    Node* node = Platform::CreateNode("busy");
    float sink = 0;
    tweens->Move(node, {4, 0, 0}, 0.5f, TweenOptions().SetYoyo());
    tweens->Scale(node, {2, 2, 2}, 0.7f, TweenOptions().SetEase(Ease::Linear).SetYoyo());
    tweens->Float(
        0, 1, 0.3f, [&sink](float v) { sink += v; }, TweenOptions().SetYoyo());
    // The delays run from 0 to 1.9 s. Those up to 0.4 s are over after the 30 warm-up frames,
    // which frees slots for the five calls made while counting; the rest end during the 120
    // counted frames.
    for (int i = 0; i < 20; ++i)
        tweens->DelayedCall(
            0.1f * i, [] {}, TweenClock::Scaled);
    Tick(30);  // the delayed calls end and their slots are recycled

    size_t allocations = 0;
    {
        // Starting short calls, running them and retiring them all fall within the counted scope.
        // The count is copied out so that the checks run outside it.
        Testing::AllocationCounter counter;
        for (int i = 0; i < 5; ++i) tweens->DelayedCall(0.05f, [] {});
        Tick(120);
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // Only the three yoyo tweens are left, as they never complete.
    EXPECT_EQ(tweens->PlayingCount(), 3u);
    EXPECT_GT(sink, 0.0f);
}

TEST_F(TweenTest, FacadeUsesTheRunningEnginesManager) {
    int calls = 0;
    const TweenHandle h = Tweens::DelayedCall(0.5f, [&] { ++calls; });
    EXPECT_TRUE(Tweens::IsPlaying(h));
    EXPECT_TRUE(tweens->IsPlaying(h));
    // Advancing by exactly the delay is enough; the call may not slip to a later frame.
    Advance(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Tweens::IsPlaying(h));
}

class TweensWithoutManager : public Testing::EngineFixture {};

TEST_F(TweensWithoutManager, RefusesNewTweensWithAnError) {
    int calls = 0;
    const TweenHandle h = Tweens::DelayedCall(0.1f, [&] { ++calls; });
    EXPECT_TRUE(h.IsEmpty());
    EXPECT_TRUE(log().Contains(Platform::LogLevel::Error, "no TweenManager"));
    // Completing through the empty handle must be harmless even with no manager to pass it to.
    Tweens::Kill(h, true);
    Advance(0.5f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
