// Tracked values: initial values, notification on every write, order and removal of listeners.
#include "tessel/values/tracked_value.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives the tracked values through reads, writes and subscriptions, and records what the
// subscribers hear. A write stores the value and then calls the subscribers with it in the order
// they were added. This listener keeps both the argument and the value read back from the box
// during the call, which makes the order of storing and notifying visible. Its box pointer must be
// set before a write, because the handler dereferences it.
struct Listener {
    Tessel::TrackedInt* box = nullptr;
    std::vector<int> seen;
    std::vector<int> valueWhenCalled;
    void OnChanged(int32_t v) {
        seen.push_back(v);
        valueWhenCalled.push_back(box->Value());
    }
};

TEST(TrackedValueTest, StartsAtTheTypesDefault) {
    EXPECT_EQ(Tessel::TrackedInt().Value(), 0);
    EXPECT_FALSE(Tessel::TrackedBool().Value());
    EXPECT_EQ(Tessel::TrackedFloat().Value(), 0.0f);
    EXPECT_EQ(Tessel::TrackedDouble().Value(), 0.0);
    EXPECT_EQ(Tessel::TrackedString().Value(), "");
    EXPECT_EQ(Tessel::TrackedDateTime().Value().time_since_epoch().count(), 0);
    EXPECT_EQ(Tessel::TrackedVector2().Value(), Platform::Vector2(0.0f));
    EXPECT_EQ(Tessel::TrackedVector3().Value(), Platform::Vector3(0.0f));
    EXPECT_EQ(Tessel::TrackedVector4().Value(), Platform::Vector4(0.0f));
    // Alpha starts at 0 as well, so the default is transparent black rather than opaque black.
    EXPECT_EQ(Tessel::TrackedColor().Value(), Platform::Color(0, 0, 0, 0));
}

TEST(TrackedValueTest, EveryWriteNotifiesWithTheStoredValue) {
    Tessel::TrackedInt box;
    Listener listener;
    listener.box = &box;
    box.OnValueChanged.Subscribe(&listener, &Listener::OnChanged);
    EXPECT_TRUE(listener.seen.empty()) << "subscribing raises nothing";
    box.SetValue(5);
    box.SetValue(5);
    EXPECT_EQ(listener.seen, (std::vector<int>{5, 5})) << "no equality test";
    // If listeners ran before the store, the first call would read the initial 0 and this list
    // would be {0, 5}.
    EXPECT_EQ(listener.valueWhenCalled, (std::vector<int>{5, 5})) << "stored before the listeners run";
    EXPECT_EQ(box.Value(), 5);
}

TEST(TrackedValueTest, ListenersRunInOrderAndRemovalTakesTheLatestSubscription) {
    Tessel::TrackedString box;
    std::vector<std::string> calls;
    // Both objects append to one shared vector, so the order of calls across them can be compared
    // as a single sequence.
    struct Named {
        std::vector<std::string>* calls;
        std::string name;
        void OnChanged(std::string v) { calls->push_back(name + ":" + v); }
    } first{&calls, "first"}, second{&calls, "second"};
    box.OnValueChanged.Subscribe(&first, &Named::OnChanged);
    box.OnValueChanged.Subscribe(&second, &Named::OnChanged);
    // A second subscription of the same object and method is kept, not merged. Placing it after
    // second lets the order of calls show later which of the two was removed.
    box.OnValueChanged.Subscribe(&first, &Named::OnChanged);
    box.SetValue("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"first:a", "second:a", "first:a"}));
    calls.clear();
    // Takes away one subscription, not both. Removing the earliest instead would leave "second:b"
    // before "first:b".
    box.OnValueChanged.Unsubscribe(&first, &Named::OnChanged);
    box.SetValue("b");
    EXPECT_EQ(calls, (std::vector<std::string>{"first:b", "second:b"}));
}

}  // namespace
