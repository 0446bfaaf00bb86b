// Time: the running engine's clocks.
#include "platform/engine/time.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace Platform {
namespace {
// No copy of the clocks is kept here: each accessor fetches them from the running engine on the
// call, so a value is only as fresh as that engine's last update.
Clocks& C() {
    return Engine::Get().GetClocks();
}
}  // namespace

// Code shared by frame and physics steps can call this in both: inside a fixed step it yields the
// step length, 0.02 by default.
float Time::DeltaTime() {
    return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
double Time::GameTime() {
    return C().inFixedStep ? C().fixedTime : C().time;
}
double Time::UnscaledTime() {
    return C().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return C().realtimeSinceStartup;
}
float Time::FixedDeltaTime() {
    return C().fixedDeltaTime;
}
int Time::FrameCount() {
    return C().frameCount;
}
float Time::TimeScale() {
    return C().timeScale;
}
// A scale of -0.5 is stored as 0.
void Time::SetTimeScale(float scale) {
    C().timeScale = std::max(0.0f, scale);
}
int Time::TargetFrameRate() {
    return C().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    C().targetFrameRate = fps;
}

}  // namespace Platform
