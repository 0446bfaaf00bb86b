// Multicast events, the log capture and the random number conventions.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/engine/event.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

using namespace Platform;

namespace {
// Exercises the multicast event, the seeded random numbers and the nesting log capture, each test
// on its own objects. The event tests log every handler call into a vector or a counter, so that
// order and number can be compared after changes made in the middle of a raise. The random tests
// set the seed themselves, which makes their draws repeatable.
struct Listener {
    std::vector<int>* out;
    int id;
    // The id goes into the hundreds: listener 1 given 5 logs 105, so one number tells both who was
    // called and with what.
    void On(int v) { out->push_back(id * 100 + v); }
};
}  // namespace

TEST(EventTest, RaisesInSubscriptionOrderAndRemovesByIdentity) {
    Event<int> event;
    event.Raise(1);  // no subscribers: nothing happens
    std::vector<int> out;
    Listener a{&out, 1}, b{&out, 2};
    event.Subscribe(&a, &Listener::On);
    // A lambda has no object and method pair to be found by, so the returned id is kept to remove
    // it.
    HandlerId lambda = event.Subscribe([&](int v) { out.push_back(900 + v); });
    event.Subscribe(&b, &Listener::On);
    event.Raise(5);
    EXPECT_EQ(out, (std::vector<int>{105, 905, 205}));
    out.clear();
    event.Unsubscribe(&a, &Listener::On);
    event.Unsubscribe(lambda);
    event.Unsubscribe(&a, &Listener::On);  // not subscribed any more: ignored
    event.Raise(6);
    EXPECT_EQ(out, (std::vector<int>{206}));
}

TEST(EventTest, AHandlerThatUnsubscribesDuringRaiseDoesNotDisturbThatRaise) {
    Event<> event;
    int first = 0, second = 0;
    // Declared ahead of the subscription because the handler captures it by reference and reads it
    // only when raised, by which time it is assigned.
    HandlerId id1;
    id1 = event.Subscribe([&] {
        ++first;
        event.Unsubscribe(id1);
    });
    event.Subscribe([&] { ++second; });
    event.Raise();
    event.Raise();
    EXPECT_EQ(first, 1);
    // The second handler ran in both raises, so the removal ahead of it in the first did not make
    // that raise skip it.
    EXPECT_EQ(second, 2);
}

TEST(EventTest, ARaiseCallsTheHandlersOfItsStartWhateverTheyChangeMeanwhile) {
    Event<> event;
    std::vector<std::string> calls;
    HandlerId second;
    bool changed = false;
    event.Subscribe([&] {
        calls.push_back("first");
        // Only the very first call gets past this line. Without it the nested raise would call
        // this handler again and recurse without end.
        if (std::exchange(changed, true)) return;
        event.Unsubscribe(second);  // still called by this raise, gone for the next
        event.Subscribe([&] { calls.push_back("added"); });
        event.Raise();  // a raise that starts now already sees both changes
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    EXPECT_EQ(event.SubscriberCount(), 2u);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added", "second"}));
    // One handler went and one came, so the count is 2 again.
    EXPECT_EQ(event.SubscriberCount(), 2u);
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, AnEventDestroyedByItsOwnHandlerFinishesThatRaiseSafely) {
    // Held by pointer so that a handler can destroy the event while it is being raised.
    auto event = std::make_unique<Event<int>>();
    std::vector<int> seen;
    event->Subscribe([&](int v) { seen.push_back(v); });
    event->Subscribe([&](int v) {
        if (v == 1) event->Raise(2);  // nested: the destruction below happens under two raises
    });
    // The captured string gives this handler state of its own to release. Reading its size adds
    // the 1 in 21 and 11.
    event->Subscribe([&, big = std::string(64, 'x')](int v) {
        seen.push_back(v * 10 + static_cast<int>(big.size() > 0));
        if (v == 1) event.reset();
    });
    event->Subscribe([&](int v) { seen.push_back(-v); });
    event->Raise(1);
    EXPECT_EQ(event, nullptr);
    // Outer raise: 1; nested raise: 2, 2 -> 21, -2; back in the outer: 1 -> 11 (destroys), -1.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 21, -2, 11, -1}));
}

TEST(RandomTest, IntegerRangeExcludesTheUpperBoundAndRealRangeIncludesBoth) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(2, 6);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 6);
        seen.insert(v);
    }
    // 2, 3, 4 and 5 all came up, so the lower bound is included and no value is left out.
    EXPECT_EQ(seen.size(), 4u);
    // An empty range gives its bound back.
    EXPECT_EQ(Random::Range(3, 3), 3);
    for (int i = 0; i < 2000; ++i) {
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
}

TEST(RandomTest, TheSameSeedGivesTheSameStream) {
    Random::InitState(99);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    Random::InitState(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), a[size_t(i)]);
}

TEST(LogTest, CaptureRecordsLevelsAndNests) {
    LogCapture outer;
    Log::Error("outer error");
    {
        // While it lives, the inner capture takes the messages and the outer one sees none of
        // them; when its scope ends, the outer one records again.
        LogCapture inner;
        Log::Warning("inner warning");
        EXPECT_EQ(inner.Count(LogLevel::Warning), 1);
    }
    Log::Info("back");
    EXPECT_EQ(outer.Messages(LogLevel::Error), (std::vector<std::string>{"outer error"}));
    EXPECT_FALSE(outer.Contains(LogLevel::Warning, "inner"));
    EXPECT_TRUE(outer.Contains(LogLevel::Info, "back"));
}
