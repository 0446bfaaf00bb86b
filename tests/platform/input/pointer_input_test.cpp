// The primary pointer: edges per frame, mouse and touch on one path, the multi-touch switch, SDL's axes.
#include "platform/input/pointer_input.h"

#include <SDL_events.h>
#include <SDL_touch.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/assert.h"
#include "platform/input/pointer.h"
#include "platform/input/pointer_script.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

// Input enters either through a PointerScript or as SDL events fed to the system, waits in a
// queue, and takes effect during Tick; the tests then read the static Pointer functions. The order
// is therefore feed, tick, read. One frame takes in only as much of the queue as leaves each press
// and release visible, and the rest stays for later frames. The fixture fixes the screen at 1000
// by 2000 pixels so that expected positions can be worked out by hand.
class PointerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        input = &engine().AddSystem<PointerInput>();
        input->SetScreenSize({1000, 2000});
    }
    // "D" down, "H" held, "U" up, "-" nothing: button 0 as the static reads see it this frame.
    static std::string State() {
        std::string s;
        // The letters add up: the frame of a press is both down and held, "DH", while the frame of
        // a release is "U" alone.
        if (Pointer::GetButtonDown(0)) s += "D";
        if (Pointer::GetButton(0)) s += "H";
        if (Pointer::GetButtonUp(0)) s += "U";
        return s.empty() ? "-" : s;
    }
    PointerInput* input = nullptr;
};

// The id in which tells a real mouse, 0 here, from the mouse events SDL makes out of touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's window
// coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

}  // namespace

TEST_F(PointerTest, PressHoldReleaseSequenceFromScriptedEventsFollowsTheFrames) {
    PointerScript script;
    std::vector<std::string> seen;
    Tick();
    seen.push_back(State());
    script.InjectPress({10, 20});
    Tick();
    seen.push_back(State());
    EXPECT_EQ(Pointer::Position(), Vector2(10, 20));
    script.InjectMove({30, 40});
    Tick();
    seen.push_back(State());
    EXPECT_EQ(Pointer::Position(), Vector2(30, 40));
    script.InjectRelease({35, 45});
    Tick();
    seen.push_back(State());
    Tick();
    seen.push_back(State());
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "DH", "H", "U", "-"}));
    // The position stays where the release happened, though nothing is held any more.
    EXPECT_EQ(Pointer::Position(), Vector2(35, 45));
}

TEST_F(PointerTest, APressAndReleaseQueuedInOneFrameAreSeenOnTwoFrames) {
    PointerScript script;
    script.InjectPress({1, 1});
    script.InjectMove({2, 2});
    script.InjectRelease({3, 3});
    script.InjectPress({4, 4});
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Tick();
        seen.push_back(State());
    }
    // The first frame takes the press and stops before the release, which gets the second frame to
    // itself. The second press comes on the third frame and is merely held on the fourth. Taken in
    // all at once, the first tap would have gone unseen.
    EXPECT_EQ(seen, (std::vector<std::string>{"DH", "U", "DH", "H"}));
    EXPECT_EQ(Pointer::Position(), Vector2(4, 4));
    EXPECT_FALSE(input->HasPendingEvents());
}

TEST_F(PointerTest, ATouchThatSdlAlsoReportsAsAMouseIsCountedOnce) {
    // SDL mirrors a finger as mouse events with which == SDL_TOUCH_MOUSEID; those must not press again
    // or move the pointer elsewhere.
    input->FeedSdlEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    input->FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 999, 999, SDL_TOUCH_MOUSEID));
    input->FeedSdlEvent(MouseMotion(5, 5, SDL_TOUCH_MOUSEID));
    Tick();
    EXPECT_EQ(State(), "DH");
    // 0.25 * 1000 is 250, and y is measured from the bottom: (1 - 0.75) * 2000 is 500. Neither 999
    // nor 5 from the mirrored events shows up.
    EXPECT_EQ(Pointer::Position(), Vector2(250, 500));
    input->FeedSdlEvent(Finger(SDL_FINGERUP, 7, 0.25f, 0.75f));
    input->FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 999, 999, SDL_TOUCH_MOUSEID));
    Tick();
    EXPECT_EQ(State(), "U");
    Tick();
    // The mirrored button-up must not produce a second release on a later frame.
    EXPECT_EQ(State(), "-");

    // A real mouse drives the same pointer.
    input->FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 0));
    Tick();
    EXPECT_EQ(State(), "DH");
    input->FeedSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 100, 2000));
    Tick();
    EXPECT_EQ(State(), "U");
}

TEST_F(PointerTest, SdlPositionsAreFlippedToABottomLeftOriginAndScaledToPixels) {
    struct Case {
        SDL_Event event;
        Vector2 expected;
    };
    // Window of 500×1000 points on a 1000×2000 pixel screen.
    input->SetScreenSize({1000, 2000}, {500, 1000});
    // Mouse points are flipped and then doubled: (100, 250) gives x = 200 and y = (1000 - 250) * 2
    // = 1500. Finger fractions need only the pixel size: (0.5, 0.25) gives 500 and 0.75 * 2000 =
    // 1500. The finger's press must come before its motions, as the cases share one system.
    const Case cases[] = {
        {MouseMotion(0, 0), {0, 2000}},
        {MouseMotion(500, 1000), {1000, 0}},
        {MouseMotion(100, 250), {200, 1500}},
        {Finger(SDL_FINGERDOWN, 1, 0.0f, 0.0f), {0, 2000}},
        {Finger(SDL_FINGERMOTION, 1, 1.0f, 1.0f), {1000, 0}},
        {Finger(SDL_FINGERMOTION, 1, 0.5f, 0.25f), {500, 1500}},
    };
    for (const Case& c : cases) {
        input->FeedSdlEvent(c.event);
        Tick();
        EXPECT_EQ(Pointer::Position(), c.expected) << "event type " << c.event.type;
    }
}

TEST_F(PointerTest, MultiTouchSwitchDecidesWhetherFurtherFingersCount) {
    PointerScript script;
    // Both passes use the same engine, so each must end with no finger down or the next would
    // start with leftovers.
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "multi-touch on" : "multi-touch off");
        Pointer::SetMultiTouchEnabled(multi);
        script.InjectPress({10, 10}, PointerSource::Touch, 1);
        script.InjectPress({50, 50}, PointerSource::Touch, 2);
        script.InjectMove({60, 60}, PointerSource::Touch, 2);
        Tick();
        // With the switch off, the second finger is dropped at its press and its later moves are
        // ignored too.
        EXPECT_EQ(Pointer::TouchCount(), multi ? 2 : 1);
        // The pointer stays with the first finger either way.
        EXPECT_EQ(Pointer::Position(), Vector2(10, 10));
        EXPECT_EQ(State(), "DH");

        // The first finger lifts: the pointer releases even though finger 2 is still down.
        script.InjectRelease({11, 11}, PointerSource::Touch, 1);
        script.InjectMove({70, 70}, PointerSource::Touch, 2);
        Tick();
        EXPECT_EQ(State(), "U");
        EXPECT_EQ(Pointer::Position(), Vector2(11, 11));
        // A lifted finger is still listed in the frame of its release, so the count falls only one
        // frame later.
        Tick();
        EXPECT_EQ(Pointer::TouchCount(), multi ? 1 : 0);
        if (multi) {
            // Index 0 now holds finger 2. Indexes shift as fingers lift, so only the finger id
            // identifies a touch over time.
            EXPECT_EQ(Pointer::GetTouch(0).position, Vector2(70, 70));
        }

        script.InjectRelease({70, 70}, PointerSource::Touch, 2);
        // One frame shows the release and the next removes the touch. With the switch off, finger
        // 2 was never known and its release does nothing.
        Tick(2);
        EXPECT_EQ(Pointer::TouchCount(), 0);
        EXPECT_EQ(State(), "-");
    }
}

TEST_F(PointerTest, LosingFocusLetsGoOfEverythingHeld) {
    PointerScript script;
    script.InjectPress({5, 5}, PointerSource::Touch, 1);
    script.InjectPress({6, 6}, PointerSource::Touch, 2);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input->FeedSdlEvent(focus);  // in the same frame as the press: seen on the next one
    Tick();
    EXPECT_EQ(State(), "DH");
    // The switch isn't touched in this test, so both fingers counting shows that multi-touch is on
    // by default.
    EXPECT_EQ(Pointer::TouchCount(), 2);
    Tick();
    // Losing focus ends the press with an ordinary release, so code that waits for the up edge
    // still gets it.
    EXPECT_EQ(State(), "U");
    Tick();
    EXPECT_EQ(Pointer::TouchCount(), 0);
    // A finger that lifts after the focus came back is no longer known: nothing happens.
    script.InjectRelease({5, 5}, PointerSource::Touch, 1);
    Tick();
    EXPECT_EQ(State(), "-");
    // A new press works as usual.
    script.InjectPress({7, 7}, PointerSource::Mouse, 0);
    Tick();
    EXPECT_EQ(State(), "DH");
}

TEST_F(PointerTest, TouchPhasesAdvanceFrameByFrame) {
    PointerScript script;
    script.InjectPress({1, 1});
    Tick();
    // A press injected without naming a source is listed as a touch as well.
    ASSERT_EQ(Pointer::TouchCount(), 1);
    EXPECT_EQ(Pointer::GetTouch(0).phase, TouchPhase::Began);
    Tick();
    // Without a new event the phase falls back from Began to Stationary by itself.
    EXPECT_EQ(Pointer::GetTouch(0).phase, TouchPhase::Stationary);
    script.InjectMove({2, 2});
    Tick();
    EXPECT_EQ(Pointer::GetTouch(0).phase, TouchPhase::Moved);
    script.InjectRelease({2, 2});
    Tick();
    // Ended can be read for exactly one frame, after which the touch is gone from the list.
    EXPECT_EQ(Pointer::GetTouch(0).phase, TouchPhase::Ended);
    Tick();
    EXPECT_EQ(Pointer::TouchCount(), 0);
}

TEST_F(PointerTest, ABadTouchIndexAssertsAndGivesNoTouch) {
    // The finger id is 5 so that the id of 0 expected from a bad index can't be mistaken for the
    // real touch.
    PointerScript(*input).InjectPress({10, 10}, PointerSource::Touch, 5);
    Tick();
    ASSERT_EQ(input->TouchCount(), 1);
#if PLATFORM_ASSERTS_ENABLED
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int bad : {-1, 1}) EXPECT_DEATH(input->GetTouch(bad), "assertion failed") << bad;
#else
    for (int bad : {-1, 1}) EXPECT_EQ(input->GetTouch(bad).fingerId, 0) << bad;
#endif
}

// This is a plain TEST without the fixture, so the first reads happen with no engine at all and
// give fixed defaults: not pressed, position zero and a 1080 by 1920 screen.
TEST(PointerWithoutSystemTest, ReadsAreQuietWithoutAnEngineOrASystem) {
    EXPECT_FALSE(Pointer::GetButton(0));
    EXPECT_EQ(Pointer::Position(), Vector2(0.0f));
    EXPECT_EQ(Pointer::ScreenSize(), Vector2(1080, 1920));
    // From here an engine exists but no pointer system was added to it, which is a separate case
    // for the static functions.
    Engine engine;
    Pointer::SetMultiTouchEnabled(false);  // no system: ignored
    EXPECT_FALSE(Pointer::GetButtonDown(0));
    // Index 3 doesn't assert here, unlike a bad index on an existing system; an empty touch comes
    // back.
    EXPECT_EQ(Pointer::GetTouch(3).fingerId, 0);
}
