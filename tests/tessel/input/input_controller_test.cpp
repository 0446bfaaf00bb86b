// InputController: the gesture record over scripted frames, the order of the three events and the clocks.
#include "tessel/input/input_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/time.h"
#include "platform/input/pointer.h"
#include "platform/input/pointer_script.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"

namespace {

using Platform::Vector2;
using Tessel::InputController;
using Tessel::MouseData;

// Scripted touches go through the pointer system, and the tests check the gesture record and the
// events the controller makes of them. SetUp adds the pointer input, then the controller, and its
// subscribers keep each record they are sent. Frame injects one pointer action and ticks once, so
// a call is one frame. Within a frame the events come before the record advances, so GetMouseData
// after a tick can be one step ahead of the record an event carried.
class InputControllerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        script.emplace(engine().AddSystem<Platform::PointerInput>());
        controller = Platform::CreateNode("InputController")->AddComponent<InputController>();
        controller->OnMouseTouchedEvent().Subscribe([this](MouseData d) { touched.push_back(d); });
        controller->OnMouseHoldEvent().Subscribe([this](MouseData d) {
            held.push_back(d);
            // Read at the moment of the event, because Position follows the live pointer; asked
            // later, a saved record would give a later place.
            heldPositions.push_back(d.Position());
        });
        controller->OnMouseReleasedEvent().Subscribe([this](MouseData d) { released.push_back(d); });
    }
    // Takes the action as a member pointer, so that press, move and release share one path and one
    // tick.
    void Frame(void (Platform::PointerScript::*action)(Vector2, Platform::PointerSource, int64_t),
               Vector2 at) {
        ((*script).*action)(at, Platform::PointerSource::Touch, 0);
        Tick();
    }

    InputController* controller = nullptr;
    // Optional because it needs the pointer input, which SetUp adds to the engine.
    std::optional<Platform::PointerScript> script;
    std::vector<MouseData> touched, held, released;
    std::vector<Vector2> heldPositions;
};

// The distance is the length of the path, not of the sum: moves of (3, 4) and (0, 6) give 5 + 6 =
// 11, while the summed delta (3, 10) is about 10.4 long.
TEST_F(InputControllerTest, TheRecordSumsTheMovementOfScriptedFrames) {
    Frame(&Platform::PointerScript::InjectPress, {0, 0});
    Frame(&Platform::PointerScript::InjectMove, {3, 4});
    Frame(&Platform::PointerScript::InjectMove, {3, 10});
    const MouseData d = controller->GetMouseData();
    EXPECT_TRUE(d.IsTouching());
    EXPECT_EQ(d.FrameDragDelta(), Vector2(0, 6));
    EXPECT_EQ(d.SummaryDragDelta(), Vector2(3, 10));
    EXPECT_FLOAT_EQ(d.SummaryDragDistance(), 11);
    EXPECT_EQ(d.PrevMousePos(), Vector2(3, 10));
    EXPECT_EQ(d.Position(), Vector2(3, 10));
}

TEST_F(InputControllerTest, EventsOfAPressHoldAndReleaseCarryTheRecordAsTheyFindIt) {
    Frame(&Platform::PointerScript::InjectPress, {10, 10});
    ASSERT_EQ(touched.size(), 1u);
    ASSERT_EQ(held.size(), 1u) << "held on the frame of the press too";
    // Both events of the press frame come before the first advance, so the record is still in its
    // reset state and has no previous position.
    for (const MouseData& d : {touched[0], held[0]}) {
        EXPECT_FALSE(d.IsTouching());
        EXPECT_EQ(d.SummaryDragDistance(), 0);
        EXPECT_EQ(d.PrevMousePos(), std::nullopt);
    }
    EXPECT_EQ(controller->GetMouseData().FrameDragDelta(), Vector2(0, 0))
        << "the first advance has no movement";

    // A move of (3, 4), 5 long. This frame's hold event still shows 0, and the release event below
    // shows the 5.
    Frame(&Platform::PointerScript::InjectMove, {13, 14});
    ASSERT_EQ(held.size(), 2u);
    EXPECT_TRUE(held[1].IsTouching());
    EXPECT_EQ(held[1].SummaryDragDistance(), 0) << "one frame behind: the values of the previous advance";
    EXPECT_EQ(heldPositions[1], Vector2(13, 14)) << "while its position reads the live pointer";

    Frame(&Platform::PointerScript::InjectRelease, {13, 14});
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(held.size(), 2u) << "not held on the release frame";
    EXPECT_TRUE(released[0].IsTouching());
    EXPECT_FLOAT_EQ(released[0].SummaryDragDistance(), 5) << "the values of the last advance";
    EXPECT_EQ(touched.size(), 1u);
}

TEST_F(InputControllerTest, AfterTheReleaseTheRecordIsResetAndCountsFromThere) {
    Frame(&Platform::PointerScript::InjectPress, {0, 0});
    Frame(&Platform::PointerScript::InjectMove, {30, 40});
    Tick(5);
    Frame(&Platform::PointerScript::InjectRelease, {30, 40});
    // The release sets the touch time anew, so the durations read afterwards count from the
    // release and not from the press.
    const float releasedAt = static_cast<float>(Platform::Time::GameTime());
    const MouseData d = controller->GetMouseData();
    EXPECT_FALSE(d.IsTouching());
    EXPECT_EQ(d.SummaryDragDelta(), Vector2(0, 0));
    EXPECT_EQ(d.FrameDragDelta(), Vector2(0, 0));
    EXPECT_EQ(d.SummaryDragDistance(), 0);
    EXPECT_EQ(d.PrevMousePos(), std::nullopt);
    EXPECT_FLOAT_EQ(d.TouchTimeScaled(), releasedAt);
    // Thirty frames are half a second at the fixture's 60 frames a second.
    Tick(30);
    EXPECT_NEAR(controller->GetMouseData().TouchDurationScaled(), 0.5f, 1e-3f);
}

// Thirty frames at scale 1 add 0.5 s to both durations; sixty more at scale 0 add 1 s to the
// unscaled one alone, which makes 0.5 and 1.5.
TEST_F(InputControllerTest, TheScaledDurationStopsWithTheTimeScaleTheUnscaledOneGoesOn) {
    Frame(&Platform::PointerScript::InjectPress, {0, 0});
    Tick(30);
    Platform::Time::SetTimeScale(0);
    Tick(60);
    const MouseData d = controller->GetMouseData();
    EXPECT_NEAR(d.TouchDurationScaled(), 0.5f, 1e-3f);
    EXPECT_NEAR(d.TouchDurationUnscaled(), 1.5f, 1e-3f);
}

TEST_F(InputControllerTest, TheControllerIsSingleAndSwitchesMultiTouchOff) {
    EXPECT_EQ(InputController::Instance(), controller);
    EXPECT_FALSE(Platform::Pointer::MultiTouchEnabled());
    EXPECT_TRUE(controller->GetNode().GetScene().IsPersistent());

    // A Ref tests false once its node is destroyed, where a raw pointer would dangle. No tick
    // follows, so the second controller has to go while it is being added.
    Platform::Ref<Platform::Node> second = Platform::CreateNode("InputController");
    second->AddComponent<InputController>();
    EXPECT_FALSE(second) << "removed at once";
    EXPECT_EQ(InputController::Instance(), controller);
}

TEST_F(InputControllerTest, AHeldDragAllocatesNothingPerFrame) {
    // The test's own vectors must not grow while allocations are counted; 256 leaves room for the
    // 100 hold events.
    held.reserve(256);
    heldPositions.reserve(256);
    Frame(&Platform::PointerScript::InjectPress, {0, 0});
    Frame(&Platform::PointerScript::InjectMove, {1, 1});
    // Starts after the press and the first move, so that one-time allocations of a new gesture
    // stay out of the count.
    Testing::AllocationCounter counter;
    for (int i = 2; i < 100; ++i) Frame(&Platform::PointerScript::InjectMove, {float(i), float(i)});
    EXPECT_EQ(counter.Count(), 0u);
    // The press, the first move and the 98 moves of the loop each give one hold event.
    EXPECT_EQ(held.size(), 100u);
}

}  // namespace
