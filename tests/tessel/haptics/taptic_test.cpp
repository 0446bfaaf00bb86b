// The routing from vibration kinds to the haptics backend, and the button that fires one per click.
#include <gtest/gtest.h>

#include "platform/engine/node.h"
#include "platform/haptics/haptics.h"
#include "platform/input/pointer_input.h"
#include "platform/input/pointer_script.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/ui_system.h"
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
    // The strength is written as its enum number, so the tests pin the numeric values along with
    // the route.
    void Impact(HapticStrength s) override { _out.push_back("impact " + std::to_string(int(s))); }
    void Notification(HapticKind k) override { _out.push_back("notification " + std::to_string(int(k))); }
    void Selection() override { _out.push_back("selection"); }

private:
    // Must outlive the backend, which holds no copy of the list.
    std::vector<std::string>& _out;
};

class TapticTest : public Testing::EngineFixture {
protected:
    std::vector<std::string> calls;
    void SetUp() override {
        EngineFixture::SetUp();
        Haptics::Install(std::make_unique<RecordingHaptics>(calls));
    }
};
}  // namespace

// Types 0 to 2 become impacts of the same number, 3 to 5 become notifications numbered from 0, and
// 6 is the selection: type 4 gives notification 1.
TEST_F(TapticTest, EveryTypeReachesTheBackendOperationOfTheTable) {
    const struct {
        int type;
        const char* expected;
    } cases[] = {
        {0, "impact 0"},       {1, "impact 1"},       {2, "impact 2"},  {3, "notification 0"},
        {4, "notification 1"}, {5, "notification 2"}, {6, "selection"},
    };
    for (const auto& c : cases) {
        // With the list emptied for each row, comparing all of it also shows that one call makes
        // exactly one request.
        calls.clear();
        CrossPlatformTaptic::Call(static_cast<TapticType>(c.type));
        EXPECT_EQ(calls, std::vector<std::string>{c.expected}) << "type " << c.type;
    }
}

// A cast can produce a value outside the enum. Call ignores it, but Convert has to return
// something, and 9 falls back to Light.
TEST_F(TapticTest, ValuesOutsideTheEnumDoNothing) {
    for (int v : {-1, 7, 1000}) CrossPlatformTaptic::Call(static_cast<TapticType>(v));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(CrossPlatformTaptic::Convert<HapticImpact>(static_cast<TapticType>(9)), HapticImpact::Light);
    EXPECT_EQ(CrossPlatformTaptic::Convert<HapticNotification>(TapticType::NotificationError),
              HapticNotification::Error);
}

TEST_F(TapticTest, TheDesktopBackendAcceptsEveryRequest) {
    // Replaces the recorder, so the calls that follow must leave its list empty.
    Haptics::Install(nullptr);
    for (int v = 0; v <= 6; ++v) CrossPlatformTaptic::Call(static_cast<TapticType>(v));
    EXPECT_TRUE(calls.empty());
}

// A UI with the pointer: buttons are clicked the way a finger clicks them.
class TapticButtonTest : public TapticTest {
protected:
    void SetUp() override {
        TapticTest::SetUp();
        input = &engine().AddSystem<PointerInput>();
        engine().AddSystem<UiSystem>();
        // The clicks reuse the buttons' coordinates as pixels, which works only while one
        // reference unit is one pixel at this screen size.
        input->SetScreenSize({1080, 1920});
        canvas = CreateNode("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A 200 x 200 button centred at `center` (reference units from the bottom left).
    CrossPlatformTapticButton* Button(const char* name, Vector2 center) {
        Node* node = CreateNode(name, canvas);
        auto* rect = node->AddComponent<RectNode>();
        rect->SetAnchor({0, 0});
        rect->anchoredPosition = center;
        rect->sizeDelta = {200, 200};
        node->AddComponent<Image>();
        return node->AddComponent<CrossPlatformTapticButton>();
    }
    // Press and release get a frame each, so the press has been handled before the release
    // arrives.
    void Click(Vector2 px) {
        PointerScript(*input).InjectPress(px);
        Tick();
        PointerScript(*input).InjectRelease(px);
        Tick();
    }
    PointerInput* input = nullptr;
    Node* canvas = nullptr;
};

// A button without a kind fires the selection, and does so on each click. The buttons span 100 to
// 300 and 500 to 700 across, so (900, 900) hits neither.
TEST_F(TapticButtonTest, AClickOnAnUnsetButtonTicksAndOnASetOneFiresItsKind) {
    Button("Plain", {200, 200});
    Button("Heavy", {600, 200})->SetTapticKind(TapticType::ImpactHeavy);
    Click({200, 200});
    Click({200, 200});
    Click({600, 200});
    Click({900, 900});  // beside both buttons
    EXPECT_EQ(calls, (std::vector<std::string>{"selection", "selection", "impact 2"}));
}
