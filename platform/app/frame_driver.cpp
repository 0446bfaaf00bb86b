// Desktop frames: a loop that sleeps off what is left of each frame's share of a second, unless the frame
// asks for the next at once.
#include "platform/app/frame_driver.h"

#include <SDL.h>

#include "platform/engine/time.h"

namespace Platform {

void DriveFrames(FrameStep step, FrameFinish finish, void* context) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        const Uint64 start = SDL_GetPerformanceCounter();
        const FrameResult result = step(context);
        if (result == FrameResult::Stop) break;
        if (result == FrameResult::NextAtOnce) continue;
        const int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
        const double budget = 1.0 / fps;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    finish(context);
}

}  // namespace Platform
