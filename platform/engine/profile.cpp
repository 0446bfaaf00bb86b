// Profiler: the fixed table of stage figures and its report.
#include "platform/engine/profile.h"

#include <algorithm>
#include <cstdio>

namespace Platform {

// Sums call counts and times per stage in an array indexed by the ProfileStage value and prints
// them as a text table. A scope opened while recording hands its time to Add when it closes. Stop
// leaves the figures in place, so Report can be called afterwards; the next Start clears them.
bool Profiler::_recording = false;
std::array<ProfileFigures, static_cast<size_t>(ProfileStage::Count)> Profiler::_figures{};

void Profiler::Start() {
    _figures = {};
    _recording = true;
}

void Profiler::Stop() {
    _recording = false;
}

// Does not test the recording flag: a scope opened before Stop still adds its time when it closes
// later.
void Profiler::Add(ProfileStage stage, uint64_t nanoseconds) {
    Figures& f = _figures[static_cast<size_t>(stage)];
    ++f.calls;
    f.totalNanoseconds += nanoseconds;
    f.longestNanoseconds = std::max(f.longestNanoseconds, nanoseconds);
}

const char* Profiler::Name(ProfileStage stage) {
    // Leading spaces in a name indent a nested stage under its parent in the report.
    switch (stage) {
        case ProfileStage::Input:
            return "input";
        case ProfileStage::FixedSteps:
            return "fixed steps";
        case ProfileStage::BulletStep:
            return "  bullet step";
        case ProfileStage::Update:
            return "start and update";
        case ProfileStage::CallsAndRoutines:
            return "calls, loads, routines";
        case ProfileStage::Animate:
            return "animate";
        case ProfileStage::LateUpdate:
            return "late update";
        case ProfileStage::Render:
            return "render";
        case ProfileStage::RenderScene:
            return "  scene";
        case ProfileStage::RenderUi:
            return "  ui";
        case ProfileStage::EndOfFrame:
            return "end of frame";
        case ProfileStage::Count:
            break;
    }
    return "?";
}

std::string Profiler::Report(uint64_t frames) {
    std::string text;
    char line[160];
    std::snprintf(line, sizeof line, "%-24s %10s %12s %12s %14s\n", "stage", "calls", "mean us", "longest us",
                  "us per frame");
    text += line;
    for (size_t i = 0; i < _figures.size(); ++i) {
        const Figures& f = _figures[i];
        // Leaving out stages that never ran also keeps the mean below from dividing by zero.
        if (f.calls == 0) continue;
        // Two calls totalling 3,000,000 ns over 4 frames print a mean of 1500.00 us and 750.00 us
        // per frame.
        std::snprintf(line, sizeof line, "%-24s %10llu %12.2f %12.2f %14.2f\n",
                      Name(static_cast<ProfileStage>(i)), static_cast<unsigned long long>(f.calls),
                      f.totalNanoseconds / 1000.0 / f.calls, f.longestNanoseconds / 1000.0,
                      frames ? f.totalNanoseconds / 1000.0 / frames : 0.0);
        text += line;
    }
    return text;
}

}  // namespace Platform
