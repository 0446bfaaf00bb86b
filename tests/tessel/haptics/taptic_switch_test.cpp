// The player's vibration switch on the haptics facade: while off, no request reaches the backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/haptics/haptics.h"
#include "support/engine_fixture.h"
#include "tessel/haptics/cross_platform_taptic.h"

using namespace Platform;
using namespace Tessel;

namespace {

// A counting backend is installed for each test, and the facade is called with the switch off and
// on to see which requests get through. The counter lives in the fixture and the backend only
// refers to it, because the backend itself is given away to Haptics.
class CountingHaptics : public HapticsBackend {
public:
    explicit CountingHaptics(int& count) : _count(count) {}
    void Impact(HapticStrength) override { ++_count; }
    void Notification(HapticKind) override { ++_count; }
    void Selection() override { ++_count; }

private:
    int& _count;
};

class TapticSwitchTest : public Testing::EngineFixture {
protected:
    int requests = 0;
    void SetUp() override {
        EngineFixture::SetUp();
        Haptics::Install(std::make_unique<CountingHaptics>(requests));
    }
};

TEST_F(TapticSwitchTest, SwitchedOffNothingReachesTheBackendUntilSwitchedOnAgain) {
    EXPECT_TRUE(CrossPlatformTaptic::Enabled());
    CrossPlatformTaptic::SetEnabled(false);
    EXPECT_FALSE(CrossPlatformTaptic::Enabled());
    // Seven kinds and the three direct calls make ten requests, and not one may be counted.
    for (int v = 0; v <= 6; ++v) CrossPlatformTaptic::Call(static_cast<TapticType>(v));
    CrossPlatformTaptic::Impact(HapticImpact::Heavy);
    CrossPlatformTaptic::Notification(HapticNotification::Error);
    CrossPlatformTaptic::Selection();
    EXPECT_EQ(requests, 0);
    CrossPlatformTaptic::SetEnabled(true);
    for (int v = 0; v <= 6; ++v) CrossPlatformTaptic::Call(static_cast<TapticType>(v));
    // One request for each kind. Requests made while off are dropped, not queued, or the count
    // would be 17.
    EXPECT_EQ(requests, 7);
}

// The switch must not carry over from one engine to the next.
TEST_F(TapticSwitchTest, ANewEngineStartsWithVibrationOn) {
    CrossPlatformTaptic::SetEnabled(false);
    Restart();
    EXPECT_TRUE(CrossPlatformTaptic::Enabled());
}

}  // namespace
