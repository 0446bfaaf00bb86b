// Frame loops: the window's paces each frame to Time::TargetFrameRate() (60 when unset) on the real
// clock; the headless one feeds fixed steps and never sleeps.
#include "platform/app/app_loop.h"

#include <SDL.h>

#include <cstdio>

#include "platform/app/screenshot.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/render/renderer.h"

namespace Platform {

int RunWindowed(Engine& engine, const WindowOptions& options, const volatile std::sig_atomic_t* stop) {
    std::string error;
    std::unique_ptr<Window> window = Window::Open(engine, options, error);
    if (!window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int code = 0;
    for (int frame = 0; options.frames <= 0 || frame < options.frames; ++frame) {
        if (!window->PumpEvents() || engine.QuitRequested() || (stop && *stop)) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt =
            frame == 0 ? 1.0f / 60.0f : static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        engine.Tick(dt);
        const bool lastFrame = options.frames > 0 && frame + 1 == options.frames;
        if (lastFrame && !options.screenshotPath.empty()) {
            Renderer* renderer = engine.GetSystem<Renderer>();
            if (!renderer || !SaveScreenshot(*renderer, options.screenshotPath, error)) {
                std::fprintf(stderr, "%s\n",
                             renderer ? error.c_str() : "No renderer to take a screenshot from");
                code = 1;
            }
        }
        window->Present();
        // Sleep off what is left of this frame's share of a second.
        const int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
        const double budget = 1.0 / fps;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < budget && !lastFrame) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    engine.ApplicationQuitting.Raise();
    return code;
}

int RunHeadless(Engine& engine, int frames, const volatile std::sig_atomic_t* stop) {
    const float step = 1.0f / 60.0f;
    for (int i = 0; frames < 0 || i < frames; ++i) {
        if ((stop && *stop) || engine.QuitRequested()) break;
        engine.Tick(step);
    }
    engine.ApplicationQuitting.Raise();
    return 0;
}

}  // namespace Platform
