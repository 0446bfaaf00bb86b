// The window's events and loop: focus, minimising and hiding raise ApplicationPaused once each way, closing
// ends the loop with ApplicationQuitting raised, --screenshot writes a PNG or says why it cannot, and a
// scene's loading frames (and the one that wakes it) are not held to the frame rate, and may run ahead of
// the window, counted with its own, and each frame is announced once it is shown.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/app/app_loop.h"
#include "platform/app/window.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

class WindowLoopTest : public Testing::EngineFixture {
protected:
    std::unique_ptr<Window> OpenOrSkip() {
        std::string error;
        auto window = Window::Open(engine(), {}, error);
        if (!window) lastError = error;
        return window;
    }
    void PushWindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        SDL_PushEvent(&e);
    }
    std::string lastError;
};

TEST_F(WindowLoopTest, FocusAndMinimisingRaisePauseOnceEachWayAndQuitEndsThePump) {
    auto window = OpenOrSkip();
    if (!window) GTEST_SKIP() << "No display for the window test: " << lastError;
    window->PumpEvents();  // whatever the display sent on opening
    std::vector<bool> paused;
    engine().ApplicationPaused.Subscribe([&](bool p) { paused.push_back(p); });

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_EQ(paused, std::vector<bool>({true}));
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    window->PumpEvents();
    EXPECT_EQ(paused, std::vector<bool>({true}));  // still without focus
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->PumpEvents();
    EXPECT_EQ(paused, std::vector<bool>({true, false}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents());
}

// A browser tab out of sight arrives as the window hidden; it pauses as focus loss does, and each
// cause must be gone before the game resumes.
TEST_F(WindowLoopTest, HidingPausesUntilShownAgainTogetherWithFocus) {
    auto window = OpenOrSkip();
    if (!window) GTEST_SKIP() << "No display for the window test: " << lastError;
    window->PumpEvents();
    std::vector<bool> paused;
    engine().ApplicationPaused.Subscribe([&](bool p) { paused.push_back(p); });

    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    window->PumpEvents();
    EXPECT_EQ(paused, std::vector<bool>({true}));
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    window->PumpEvents();
    EXPECT_EQ(paused, std::vector<bool>({true}));  // shown, but still without focus
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->PumpEvents();
    EXPECT_EQ(paused, std::vector<bool>({true, false}));
}

TEST_F(WindowLoopTest, TheLoopWritesTheScreenshotAfterItsFramesAndRaisesQuitting) {
    if (!OpenOrSkip()) GTEST_SKIP() << "No display for the window test: " << lastError;
    Node* eye = CreateNode("Camera");
    eye->SetPosition({0, 0, -5});
    eye->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
    CreateNode("Box")->AddComponent<MeshRenderer>(PrimitiveType::Box, Color(1, 0, 0, 1));
    int quitting = 0;
    engine().ApplicationQuitting.Subscribe([&] { ++quitting; });

    const auto path = std::filesystem::path(SNOWFIGHT_BINARY_DIR) / "window_loop_test.png";
    std::filesystem::remove(path);
    WindowOptions options;
    options.frames = 3;
    options.screenshotPath = path.string();
    const int code = RunWindowed(engine(), options);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(engine().GetClocks().frameCount, 3);
    EXPECT_EQ(quitting, 1);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);

    options.screenshotPath =
        (std::filesystem::path(SNOWFIGHT_BINARY_DIR) / "no such folder" / "shot.png").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunWindowed(engine(), options), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Cannot write the screenshot"), std::string::npos);
}

TEST_F(WindowLoopTest, TheFramesOfASceneLoadAndTheOneThatWakesItFollowAtOnceAndTheRestKeepTheRate) {
    if (!OpenOrSkip()) GTEST_SKIP() << "No display for the window test: " << lastError;
    const int rate = Time::TargetFrameRate();
    Time::SetTargetFrameRate(4);  // a quarter of a second a frame: waits that cannot hide
    engine().RegisterScene({"Slow", std::vector<std::function<void(Scene&)>>(6, [](Scene&) {})});
    ASSERT_NE(engine().LoadSceneAsync("Slow"), nullptr);  // one step a frame from the first
    std::vector<std::chrono::steady_clock::time_point> presented;
    engine().FramePresented.Subscribe([&] { presented.push_back(std::chrono::steady_clock::now()); });
    WindowOptions options;
    options.frames = 9;
    RunWindowed(engine(), options);
    Time::SetTargetFrameRate(rate);
    EXPECT_FALSE(engine().SceneLoadPending());
    ASSERT_EQ(presented.size(), 9u);
    // Five frames build the scene and the sixth wakes it: none of them waits. The seventh, where its
    // components start, and the eighth wait their quarter.
    for (size_t i = 1; i < presented.size(); ++i) {
        const double gap = std::chrono::duration<double>(presented[i] - presented[i - 1]).count();
        if (i < 7)
            EXPECT_LT(gap, 0.15) << "frame " << i << " waited out its share";
        else
            EXPECT_GE(gap, 0.2) << "frame " << i << " did not keep the rate";
    }
}

TEST_F(WindowLoopTest, FramesAheadOfTheWindowAreTheOnesThatWouldFollowAtOnceAndNoMore) {
    engine().RegisterScene({"Slow", std::vector<std::function<void(Scene&)>>(6, [](Scene&) {})});
    engine().RegisterScene({"Endless", std::vector<std::function<void(Scene&)>>(100, [](Scene&) {})});
    const auto frameCount = [&] { return engine().GetClocks().frameCount; };
    WindowOptions options;
    EXPECT_EQ(RunFramesAhead(engine(), options), 0);  // nothing builds: the window's frames begin
    EXPECT_EQ(frameCount(), 0);

    // Six steps, the one that wakes it, as the window's loop runs them at once; the frame after is
    // the game's own and stays with the window.
    ASSERT_NE(engine().LoadSceneAsync("Slow"), nullptr);
    EXPECT_EQ(RunFramesAhead(engine(), options), 7);
    EXPECT_FALSE(engine().SceneLoadPending());
    EXPECT_EQ(frameCount(), 7);

    // A counted run leaves its last frame to the window.
    ASSERT_NE(engine().LoadSceneAsync("Slow"), nullptr);
    options.frames = 4;
    EXPECT_EQ(RunFramesAhead(engine(), options), 3);
    EXPECT_TRUE(engine().SceneLoadPending());
    options.frames = 0;
    EXPECT_EQ(RunFramesAhead(engine(), options), 4);  // the rest of the load, and its wake

    // A load that goes on keeps the window waiting no longer than the cap.
    ASSERT_NE(engine().LoadSceneAsync("Endless"), nullptr);
    EXPECT_EQ(RunFramesAhead(engine(), options), kMostFramesAhead);
    EXPECT_TRUE(engine().SceneLoadPending());

    // A held game builds nothing.
    engine().HoldGame();
    EXPECT_EQ(RunFramesAhead(engine(), options), 0);
    engine().ReleaseGame();
}

TEST_F(WindowLoopTest, TheWindowCountsTheFramesRunAheadAndStartsOnAFullFrame) {
    std::string error;
    auto window = Window::Open(WindowOptions{}, error);  // as the program opens it, beside the frames
    if (!window) GTEST_SKIP() << "No display for the window test: " << error;
    engine().RegisterScene({"Slow", std::vector<std::function<void(Scene&)>>(6, [](Scene&) {})});
    ASSERT_NE(engine().LoadSceneAsync("Slow"), nullptr);
    WindowOptions options;
    options.frames = 9;
    const int ahead = RunFramesAhead(engine(), options);
    ASSERT_EQ(ahead, 7);
    int presented = 0;
    engine().FramePresented.Subscribe([&] { ++presented; });
    EXPECT_EQ(RunWindowed(engine(), std::move(window), "", options, nullptr, ahead), 0);
    EXPECT_EQ(presented, 2);
    EXPECT_EQ(engine().GetClocks().frameCount, 9);
    // The window's first frame is a sixtieth of a second long, whatever time its opening took.
    EXPECT_NEAR(engine().GetClocks().unscaledTime, 9.0 / 60.0, 0.05);
}

TEST_F(WindowLoopTest, AFrameIsAnnouncedAsSoonAsItIsPresentedNotAfterTheWaitForTheNext) {
    if (!OpenOrSkip()) GTEST_SKIP() << "No display for the window test: " << lastError;
    const int rate = Time::TargetFrameRate();
    Time::SetTargetFrameRate(4);
    using Clock = std::chrono::steady_clock;
    struct UpdateTimes : Component {
        std::vector<Clock::time_point> at;
        void Update() override { at.push_back(Clock::now()); }
    };
    auto* updates = CreateNode("Updates")->AddComponent<UpdateTimes>();
    std::vector<std::pair<int, Clock::time_point>> presented;  // the frame count then, and when
    engine().FramePresented.Subscribe(
        [&] { presented.emplace_back(engine().GetClocks().frameCount, Clock::now()); });
    WindowOptions options;
    options.frames = 2;
    RunWindowed(engine(), options);
    Time::SetTargetFrameRate(rate);
    ASSERT_EQ(presented.size(), 2u);
    EXPECT_EQ(presented[0].first, 1);
    EXPECT_EQ(presented[1].first, 2);
    ASSERT_EQ(updates->at.size(), 2u);
    // Between the first frame's announcement and the second frame lies the quarter-second wait.
    EXPECT_GE(std::chrono::duration<double>(updates->at[1] - presented[0].second).count(), 0.15);
}

TEST_F(WindowLoopTest, TheHeadlessLoopStepsFixedFramesOrUntilAQuitIsAsked) {
    int quitting = 0;
    engine().ApplicationQuitting.Subscribe([&] { ++quitting; });
    EXPECT_EQ(RunHeadless(engine(), 12), 0);
    EXPECT_EQ(engine().GetClocks().frameCount, 12);
    EXPECT_NEAR(engine().GetClocks().time, 12.0 / 60.0, 1e-5);
    EXPECT_EQ(quitting, 1);

    volatile std::sig_atomic_t stop = 0;
    int frames = 0;
    struct Counter : Component {
        int* frames;
        volatile std::sig_atomic_t* stop;
        void Update() override {
            if (++*frames == 5) *stop = 1;
        }
    };
    auto* counter = CreateNode("Counter")->AddComponent<Counter>();
    counter->frames = &frames;
    counter->stop = &stop;
    RunHeadless(engine(), -1, &stop);
    EXPECT_EQ(frames, 5);
}

}  // namespace
