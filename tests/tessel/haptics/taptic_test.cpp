// The routing from vibration kinds to the haptics backend, and the button that fires one per click.
#include <gtest/gtest.h>

#include "platform/engine/node.h"
#include "platform/haptics/haptics.h"
#include "support/engine_fixture.h"
#include "tessel/haptics/cross_platform_taptic.h"
#include "tessel/haptics/cross_platform_taptic_button.h"

using namespace Platform;
using namespace Tessel;

namespace {
// Records what reaches the backend as "impact 2", "notification 1", "selection".
class RecordingHaptics : public HapticsBackend {
public:
    explicit RecordingHaptics(std::vector<std::string>& out) : _out(out) {}
    void Impact(HapticStrength s) override { _out.push_back("impact " + std::to_string(int(s))); }
    void Notification(HapticKind k) override { _out.push_back("notification " + std::to_string(int(k))); }
    void Selection() override { _out.push_back("selection"); }

private:
    std::vector<std::string>& _out;
};

class TapticTest : public ::testing::Test {
protected:
    std::vector<std::string> calls;
    void SetUp() override { Haptics::Install(std::make_unique<RecordingHaptics>(calls)); }
    void TearDown() override { Haptics::Install(nullptr); }
};
}  // namespace

TEST_F(TapticTest, EveryTypeReachesTheBackendOperationOfTheTable) {
    const struct {
        int type;
        const char* expected;
    } cases[] = {
        {0, "impact 0"},       {1, "impact 1"},       {2, "impact 2"},  {3, "notification 0"},
        {4, "notification 1"}, {5, "notification 2"}, {6, "selection"},
    };
    for (const auto& c : cases) {
        calls.clear();
        CrossPlatformTaptic::Call(static_cast<TapticType>(c.type));
        EXPECT_EQ(calls, std::vector<std::string>{c.expected}) << "type " << c.type;
    }
}

TEST_F(TapticTest, ValuesOutsideTheEnumDoNothing) {
    for (int v : {-1, 7, 1000}) CrossPlatformTaptic::Call(static_cast<TapticType>(v));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(CrossPlatformTaptic::Convert<HapticImpact>(static_cast<TapticType>(9)), HapticImpact::Light);
    EXPECT_EQ(CrossPlatformTaptic::Convert<HapticNotification>(TapticType::NotificationError),
              HapticNotification::Error);
}

TEST_F(TapticTest, TheDesktopBackendAcceptsEveryRequest) {
    Haptics::Install(nullptr);
    for (int v = 0; v <= 6; ++v) CrossPlatformTaptic::Call(static_cast<TapticType>(v));
    EXPECT_TRUE(calls.empty());
}

using TapticButtonTest = Testing::EngineFixture;

TEST_F(TapticButtonTest, AnUnsetButtonTicksOnEveryClickAndASetOneFiresItsKind) {
    std::vector<std::string> calls;
    Haptics::Install(std::make_unique<RecordingHaptics>(calls));
    auto* plain = CreateNode("Button")->AddComponent<CrossPlatformTapticButton>();
    plain->OnPointerClick();
    plain->OnPointerClick();
    auto* heavy = CreateNode("Heavy")->AddComponent<CrossPlatformTapticButton>();
    heavy->SetTapticKind(TapticType::ImpactHeavy);
    heavy->OnPointerClick();
    Haptics::Install(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"selection", "selection", "impact 2"}));
}
