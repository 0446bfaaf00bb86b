// The engine's clocks: scaled frame time, unscaled time, game and real time, time scale and fixed step.
#pragma once

namespace Platform {

struct Clocks {
    float deltaTime = 0;          // scaled and clamped frame time; the fixed step inside a physics step
    float unscaledDeltaTime = 0;  // clamped frame time, ignoring the time scale
    double time = 0;              // game clock: sum of scaled frame times
    double unscaledTime = 0;      // sum of unscaled frame times
    double realtimeSinceStartup = 0;
    double fixedTime = 0;  // game time of the last physics step
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

// Read-only view of the running engine's clocks plus the two writable settings.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double GameTime();
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static float FixedDeltaTime();
    static int FrameCount();

    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values are clamped to 0
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace Platform
