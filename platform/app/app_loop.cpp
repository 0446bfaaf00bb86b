// Frame loops: the window's frames (paced by the frame driver) on the real clock; the headless one feeds
// fixed steps and never sleeps.
#include "platform/app/app_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/app/frame_driver.h"
#include "platform/app/frame_stats.h"
#include "platform/app/screenshot.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/renderer.h"

namespace Platform {

namespace {

// The game time of a frame that no clock measured: a headless frame, one run ahead of the window, and
// the window's first.
constexpr float kUnmeasuredFrame = 1.0f / 60.0f;

// Whether the next frame follows this one at once: a scene built over frames shows nothing new until
// it is done, so its steps follow at once, and so does the frame that wakes it, since its components
// start only on the next (a held game builds nothing, so its frames keep their pace). `loading`: a
// scene load was pending when this frame began.
bool FollowsAtOnce(const Engine& engine, bool loading) {
    return (loading || engine.SceneLoadPending()) && !engine.IsGameHeld();
}

// One windowed run: what its frames share.
struct WindowedRun {
    Engine& engine;
    const WindowOptions& options;
    const volatile std::sig_atomic_t* stop;
    std::unique_ptr<Window> window;
    // Frames run so far, counting those run ahead of the window.
    int frame = 0;
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = 0;
    bool timed = false;
    int code = 0;

    FrameResult Step() {
        if (options.frames > 0 && frame >= options.frames) return FrameResult::Stop;
        if (!window->PumpEvents() || engine.QuitRequested() || (stop && *stop)) return FrameResult::Stop;
        if (options.stats) options.stats->BeginFrame();
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt =
            timed ? static_cast<float>(static_cast<double>(now - last) / frequency) : kUnmeasuredFrame;
        last = now;
        timed = true;
        const bool loading = engine.SceneLoadPending();
        engine.Tick(dt);
        const bool lastFrame = options.frames > 0 && frame + 1 == options.frames;
        if (lastFrame && !options.screenshotPath.empty()) {
            std::string error;
            Renderer* renderer = engine.GetSystem<Renderer>();
            if (!renderer || !SaveScreenshot(*renderer, options.screenshotPath, error)) {
                std::fprintf(stderr, "%s\n",
                             renderer ? error.c_str() : "No renderer to take a screenshot from");
                code = 1;
            }
        }
        window->Present();
        engine.FramePresented.Raise();
        if (options.stats) options.stats->EndFrame(engine.GetSystem<Renderer>());
        ++frame;
        if (lastFrame) return FrameResult::Stop;
        return FollowsAtOnce(engine, loading) ? FrameResult::NextAtOnce : FrameResult::Next;
    }

    static FrameResult StepOf(void* run) { return static_cast<WindowedRun*>(run)->Step(); }
    static void FinishOf(void* run) {
        auto* self = static_cast<WindowedRun*>(run);
        self->engine.ApplicationQuitting.Raise();
        if (self->options.stats) std::printf("%s\n", self->options.stats->Line().c_str());
    }
};

}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options, const volatile std::sig_atomic_t* stop) {
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, error);
    return RunWindowed(engine, std::move(window), error, options, stop);
}

int RunFramesAhead(Engine& engine, const WindowOptions& options) {
    // The window must still show the last frame of a counted run, and a load that never ends must
    // not keep the window from opening: the window's own frames carry on with it.
    const int limit = options.frames > 0 ? std::min(options.frames - 1, kMostFramesAhead) : kMostFramesAhead;
    int frames = 0;
    // The first frame runs ahead when it builds a scene, each next one when it would follow at once.
    bool atOnce = FollowsAtOnce(engine, false);
    while (atOnce && frames < limit && !engine.QuitRequested()) {
        const bool loading = engine.SceneLoadPending();
        engine.Tick(kUnmeasuredFrame);
        ++frames;
        atOnce = FollowsAtOnce(engine, loading);
    }
    return frames;
}

int RunWindowed(Engine& engine, std::unique_ptr<Window> window, const std::string& openError,
                const WindowOptions& options, const volatile std::sig_atomic_t* stop, int framesAhead) {
    if (!window) {
        std::fprintf(stderr, "%s\n", openError.c_str());
        return 1;
    }
    window->Attach(engine);
    // On the heap: in a browser the frames outlive this call's stack frame (see DriveFrames).
    auto run =
        std::make_unique<WindowedRun>(WindowedRun{engine, options, stop, std::move(window), framesAhead});
    DriveFrames(&WindowedRun::StepOf, &WindowedRun::FinishOf, run.get());
    return run->code;
}

int RunHeadless(Engine& engine, int frames, const volatile std::sig_atomic_t* stop, FrameStats* stats) {
    const Renderer* renderer = engine.GetSystem<Renderer>();
    for (int i = 0; frames < 0 || i < frames; ++i) {
        if ((stop && *stop) || engine.QuitRequested()) break;
        if (stats) stats->BeginFrame();
        engine.Tick(kUnmeasuredFrame);
        engine.FramePresented.Raise();
        if (stats) stats->EndFrame(renderer);
    }
    engine.ApplicationQuitting.Raise();
    if (stats) std::printf("%s\n", stats->Line().c_str());
    return 0;
}

}  // namespace Platform
