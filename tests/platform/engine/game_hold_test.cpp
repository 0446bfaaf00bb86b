// Holding the game under a full-screen overlay: nothing of the game advances or hears the pointer, the
// overlay's canvas alone gets it, and the game picks up where it was once let go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null/null_audio_backend.h"
#include "platform/engine/node.h"
#include "platform/engine/routine.h"
#include "platform/engine/time.h"
#include "platform/input/pointer_input.h"
#include "platform/input/pointer_script.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

// Counts what the game's frame gives a component.
class FrameCounter : public Component {
public:
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
};

// Starts counting when the routine is started. The flag is written through a reference, so the
// caller's variable must outlive the routine.
Routine AfterGameSeconds(double seconds, bool& done) {
    co_await WaitForSeconds(seconds);
    done = true;
}

// Counts the pauses and resumes that reach the backend, then passes each on so that the null
// backend's own handling still takes place.
class CountingAudio : public NullAudioBackend {
public:
    void Pause(VoiceHandle v) override {
        ++pauses;
        NullAudioBackend::Pause(v);
    }
    void Resume(VoiceHandle v) override {
        ++resumes;
        NullAudioBackend::Resume(v);
    }
    int pauses = 0, resumes = 0;
};

// Adds pointer input and the UI to the fixture's engine. The base SetUp has to run first, because
// the systems are added to the engine it provides; the two pointers refer to systems that the
// engine holds.
class GameHoldTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        input = &engine().AddSystem<PointerInput>();
        ui = &engine().AddSystem<UiSystem>();
        // Makes {540, 960}, where the tests tap, the centre of the screen.
        input->SetScreenSize({1080, 1920});
    }
    // A full-screen button on its own canvas.
    Button* ScreenButton(const char* name, bool overlay, int* clicks) {
        Node* canvasNode = CreateNode(name);
        auto* canvas = canvasNode->AddComponent<Canvas>();
        canvas->overlay = overlay;
        // Puts the overlay above the game's canvas when both cover the same point.
        canvas->sortingOrder = overlay ? 100 : 0;
        Node* node = CreateNode(std::string(name) + " button", canvasNode);
        node->AddComponent<RectNode>()->StretchToParent();
        node->AddComponent<Image>();
        auto* button = node->AddComponent<Button>();
        // Keeps the pointer itself, so the caller's counter must live as long as the button can be
        // clicked.
        button->onClick.Subscribe([clicks] { ++*clicks; });
        return button;
    }
    // What the game's own pointer reading sees this frame.
    std::string GameSees() const {
        std::string s;
        if (input->GetButtonDown(0)) s += "down ";
        if (input->GetButton(0)) s += "held ";
        if (input->GetButtonUp(0)) s += "up ";
        if (input->TouchCount() > 0) s += "touch ";
        // Each word brings a space after it, and the last one is cut off here: a fresh press reads
        // "down held touch".
        return s.empty() ? "nothing" : s.substr(0, s.size() - 1);
    }
    // A new script for each call: a press and its release come from different script objects, so
    // what links them lives in the input system.
    PointerScript Script() { return PointerScript(*input); }

    PointerInput* input = nullptr;
    UiSystem* ui = nullptr;
};

}  // namespace

TEST_F(GameHoldTest, NothingOfTheGameAdvancesWhileHeldAndAllOfItGoesOnAfter) {
    auto& world = engine().AddSystem<PhysicsWorld>();
    (void)world;
    auto& tweens = engine().AddSystem<TweenManager>(engine().GetClocks());
    auto audioBackend = std::make_unique<CountingAudio>();
    // Taken before the move below, which leaves audioBackend empty; the test reads the counts
    // through it afterwards.
    CountingAudio* audio = audioBackend.get();
    engine().AddSystem<AudioSystem>(std::move(audioBackend));

    auto* counter = CreateNode("Counter")->AddComponent<FrameCounter>();
    Node* ball = CreateNode("Ball");
    ball->SetPosition({0, 10, 0});
    ball->AddComponent<SphereCollider>(0.5f);
    ball->AddComponent<RigidBody>();
    auto* speaker = CreateNode("Speaker")->AddComponent<AudioSource>();
    speaker->SetClip(AudioClip::FromPcm("hum", 1000, 1, std::vector<int16_t>(60000, 500)));
    // Looped, so that the sound cannot run out before the hold is checked.
    speaker->SetLoop(true);
    Tick(3);
    speaker->Play();
    bool invoked = false, tweened = false, routined = false;
    // Three timers of 0.25 s are set before the hold: a named call, a tween and a routine. The
    // tween runs on the unscaled clock, so a hold that only set the time scale to zero would let
    // it fire.
    counter->Invoke("Later", 0.25f, [&] { invoked = true; });
    tweens.DelayedCall(
        0.25f, [&] { tweened = true; }, TweenClock::Unscaled);
    counter->StartRoutine(AfterGameSeconds(0.25, routined));

    // The baseline is taken after all the set-up and right before the hold, so any difference
    // later comes from held frames.
    const int updates = counter->updates, fixed = counter->fixedUpdates, late = counter->lateUpdates;
    const double gameTime = Time::GameTime(), unscaledTime = Time::UnscaledTime();
    const double realTime = Time::RealtimeSinceStartup();
    const int frames = Time::FrameCount();
    const float height = ball->Position().y;

    engine().HoldGame();
    EXPECT_TRUE(engine().IsGameHeld());
    // 120 frames are 2 s, eight times the delay of the timers, so one that still ran would have
    // fired.
    Tick(120);
    EXPECT_EQ(counter->updates, updates);
    EXPECT_EQ(counter->fixedUpdates, fixed);
    EXPECT_EQ(counter->lateUpdates, late);
    // Compared exactly, not nearly: a held frame may not add even a tiny step to the game's
    // clocks.
    EXPECT_EQ(Time::GameTime(), gameTime);
    EXPECT_EQ(Time::UnscaledTime(), unscaledTime);
    EXPECT_EQ(Time::FrameCount(), frames);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), realTime + 2.0, 1e-3) << "real time goes on";
    EXPECT_EQ(ball->Position().y, height) << "the ball hangs in the air";
    EXPECT_FALSE(invoked);
    EXPECT_FALSE(tweened);
    EXPECT_FALSE(routined);
    EXPECT_EQ(audio->pauses, 1) << "the playing sound waits too";
    EXPECT_TRUE(speaker->IsPlaying()) << "a held sound still reads as playing";

    engine().ReleaseGame();
    EXPECT_FALSE(engine().IsGameHeld());
    // 30 frames are 0.5 s, enough for the timers to use up their 0.25 s after the hold.
    Tick(30);
    EXPECT_EQ(audio->resumes, 1);
    EXPECT_EQ(counter->updates, updates + 30);
    // Only compared as greater, since fixed steps follow their own interval and need not come once
    // a frame.
    EXPECT_GT(counter->fixedUpdates, fixed);
    EXPECT_TRUE(invoked);
    EXPECT_TRUE(tweened);
    EXPECT_TRUE(routined);
    EXPECT_LT(ball->Position().y, height);
    EXPECT_NEAR(Time::GameTime(), gameTime + 0.5, 1e-3) << "only the frames after the hold count";
}

TEST_F(GameHoldTest, HoldsNestAndEachReleaseMatchesOneHold) {
    auto* counter = CreateNode("Counter")->AddComponent<FrameCounter>();
    Tick();
    engine().HoldGame();
    engine().HoldGame();
    engine().ReleaseGame();
    Tick(5);
    // Two holds and one release leave one hold standing, so the count stays at the 1 from the
    // frame before them.
    EXPECT_EQ(counter->updates, 1);
    engine().ReleaseGame();
    Tick(5);
    // The second release lets the game go, and five frames make 1 + 5 = 6.
    EXPECT_EQ(counter->updates, 6);
}

TEST_F(GameHoldTest, OnlyTheOverlayCanvasGetsThePointerWhileTheGameIsHeld) {
    int gameClicks = 0, overlayClicks = 0;
    ScreenButton("Game", false, &gameClicks);
    Button* overlay = ScreenButton("Overlay", true, &overlayClicks);
    // Hidden at first, so that the first press lands on the game's button and not on the overlay
    // above it.
    overlay->GetNode().SetActive(false);
    Tick();

    // The game's button is pressed when the overlay comes up: it lets go without a click.
    Script().InjectPress({540, 960});
    // An injected press is seen by the game in the next frame, so each injection is followed by a
    // tick.
    Tick();
    EXPECT_EQ(GameSees(), "down held touch");
    overlay->GetNode().SetActive(true);
    engine().HoldGame();
    // One frame passes under the hold before the release arrives, so the press is already taken
    // from the game's button by then.
    Tick();
    Script().InjectRelease({540, 960});
    Tick();
    EXPECT_EQ(gameClicks, 0);
    EXPECT_EQ(overlayClicks, 0) << "the press began on the game";

    // A tap under the hold goes to the overlay alone, and the game's pointer reads nothing.
    Script().InjectPress({540, 960});
    Tick();
    EXPECT_EQ(GameSees(), "nothing");
    Script().InjectRelease({540, 960});
    Tick();
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(gameClicks, 0);

    // The game's canvas below the overlay would not get it either, overlay or not on top.
    overlay->GetNode().SetActive(false);
    // With the overlay's button hidden, nothing covers the game's button; the hold alone keeps the
    // click from it.
    Script().InjectPress({540, 960});
    Tick();
    Script().InjectRelease({540, 960});
    Tick();
    EXPECT_EQ(gameClicks, 0);

    engine().ReleaseGame();
    Script().InjectPress({540, 960});
    Tick();
    Script().InjectRelease({540, 960});
    Tick();
    EXPECT_EQ(gameClicks, 1) << "after the hold the game's widgets work again";
}

TEST_F(GameHoldTest, TheGameNeverSeesAPressMadeUnderTheHold) {
    // A press the game held when the hold began ends for it on the first frame after the hold.
    Script().InjectPress({100, 100});
    Tick();
    engine().HoldGame();
    Tick();
    Script().InjectRelease({100, 100});
    // The pointer lifts while the game is held, and two frames go by without the game reading it.
    Tick(2);
    engine().ReleaseGame();
    Tick();
    // The lift is reported late, but for one frame only, so game code that saw the press begin
    // also sees it end.
    EXPECT_EQ(GameSees(), "up");
    Tick();
    EXPECT_EQ(GameSees(), "nothing");

    // A press made under the hold and still down after it stays hidden until it lifts.
    engine().HoldGame();
    Tick();
    Script().InjectPress({200, 200});
    Tick();
    EXPECT_EQ(GameSees(), "nothing");
    engine().ReleaseGame();
    // Three frames rather than one show that the press stays hidden for as long as it lasts, not
    // just in the first frame after the hold.
    Tick(3);
    EXPECT_EQ(GameSees(), "nothing");
    Script().InjectRelease({200, 200});
    Tick();
    EXPECT_EQ(GameSees(), "nothing") << "its release is not the game's";
    Script().InjectPress({300, 300});
    Tick();
    EXPECT_EQ(GameSees(), "down held touch") << "the next press is";
    EXPECT_TRUE(input->RawButton(0));
}
