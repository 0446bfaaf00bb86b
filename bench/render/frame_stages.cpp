// Frame stages: where one frame of the demo goes, stage by stage (the engine's profiling scopes), in a
// GL window when there is a display and on the null backend when not. tools/bench prints it after the
// comparisons; it has no baseline, so it is no bench_ program.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/app/demo/demo_scene.h"
#include "platform/app/window.h"
#include "platform/engine/engine.h"
#include "platform/engine/profile.h"

int main() {
    constexpr int kWarmUp = 60, kFrames = 600;
    Platform::Engine engine;
    Platform::BuildDemo(engine);
    std::string error;
    std::unique_ptr<Platform::Window> window = Platform::Window::Open(engine, {}, error);
    auto frame = [&] {
        if (window) window->PumpEvents();
        engine.Tick(1.0f / 60.0f);
        if (window) window->Present();
    };
    for (int i = 0; i < kWarmUp; ++i) frame();
    Platform::Profiler::Start();
    for (int i = 0; i < kFrames; ++i) frame();
    Platform::Profiler::Stop();
    std::printf("frame stages of the demo, %d frames, %s\n", kFrames,
                window ? "GL window" : ("null backend: " + error).c_str());
    std::fputs(Platform::Profiler::Report(kFrames).c_str(), stdout);
    return 0;
}
