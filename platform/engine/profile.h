// Profiling scopes: the named stages of a frame, timed on the steady clock while a recording runs.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace Platform {

// The stages that carry a scope. Nested stages (the Bullet step inside the fixed steps, the scene and
// the UI inside the render) are counted in both.
enum class ProfileStage : uint8_t {
    Input,
    FixedSteps,
    BulletStep,
    Update,
    CallsAndRoutines,
    Animate,
    LateUpdate,
    Render,
    RenderScene,
    RenderUi,
    EndOfFrame,
    Count
};

// Process-wide figures, in fixed storage: recording allocates nothing. Off until Start, and a scope
// costs one branch while off; built with SNOWFIGHT_PROFILE off, the scopes are not there at all.
struct ProfileFigures {
    uint64_t calls = 0;
    uint64_t totalNanoseconds = 0;
    uint64_t longestNanoseconds = 0;
};

class Profiler {
public:
    using Figures = ProfileFigures;

    // Clears the figures and records from now on.
    static void Start();
    static void Stop();
    static bool Recording() { return _recording; }
    static void Add(ProfileStage stage, uint64_t nanoseconds);
    static const Figures& Of(ProfileStage stage) { return _figures[static_cast<size_t>(stage)]; }
    static const char* Name(ProfileStage stage);
    // One line per stage that ran: calls, mean and longest in microseconds, and share of `frames`.
    static std::string Report(uint64_t frames);

    static uint64_t Now() {
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
    }

private:
    static bool _recording;
    static std::array<ProfileFigures, static_cast<size_t>(ProfileStage::Count)> _figures;
};

class ProfileScope {
public:
    explicit ProfileScope(ProfileStage stage)
        : _stage(stage), _start(Profiler::Recording() ? Profiler::Now() : 0) {}
    ~ProfileScope() {
        if (_start != 0) Profiler::Add(_stage, Profiler::Now() - _start);
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    ProfileStage _stage;
    uint64_t _start;
};

}  // namespace Platform

#define PLATFORM_PROFILE_JOIN2(a, b) a##b
#define PLATFORM_PROFILE_JOIN(a, b) PLATFORM_PROFILE_JOIN2(a, b)
#ifdef SNOWFIGHT_PROFILE
// Times the rest of the enclosing block as `stage` while a recording runs.
#define PLATFORM_PROFILE_SCOPE(stage)                                  \
    const ::Platform::ProfileScope PLATFORM_PROFILE_JOIN(profileScope, \
                                                         __LINE__)(::Platform::ProfileStage::stage)
#else
#define PLATFORM_PROFILE_SCOPE(stage) static_assert(true)
#endif
