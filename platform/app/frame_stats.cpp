// FrameStats: per-frame CPU time into a fixed histogram, the renderer's counts, getrusage for memory.
#include "platform/app/frame_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/render/renderer.h"

namespace Platform {

namespace {
// A steady clock does not jump when the system time is set. Its starting point is arbitrary, so
// only differences between two readings mean anything.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Time the thread spends asleep or blocked does not count, except where the wall clock stands in.
double FrameStats::ThreadCpuSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID) && !defined(__EMSCRIPTEN__)
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#endif
    return WallSeconds();
}

uint64_t FrameStats::PeakResidentBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<uint64_t>(usage.ru_maxrss) * 1024;  // Linux counts kilobytes
}

void FrameStats::BeginFrame() {
    const double now = WallSeconds();
    // Negative means not started: only the first frame sets it, so the frame rate also covers the
    // waits between frames.
    if (_wallStart < 0) _wallStart = now;
    _frameCpuStart = ThreadCpuSeconds();
}

void FrameStats::EndFrame(const Renderer* renderer) {
    // Read before anything else, to keep the bookkeeping below out of the frame's cost.
    const double cpu = ThreadCpuSeconds() - _frameCpuStart;
    _wallEnd = WallSeconds();
    Record(cpu * 1000.0, renderer ? renderer->LastFrame().drawCalls : 0, renderer ? renderer->GpuBytes() : 0);
}

void FrameStats::Record(double cpuMilliseconds, int draws, uint64_t gpuBytes) {
    // 3.456 ms falls into bin 345. Negative times count as 0, and from 199.99 ms up the last bin
    // takes them.
    const auto bin = static_cast<int>(std::max(0.0, cpuMilliseconds) / kBinMilliseconds);
    ++_bins[static_cast<size_t>(std::min(bin, kBins - 1))];
    ++_frames;
    // Frames that drew nothing stay out of the draw average but still count for the rate and the
    // percentiles.
    if (draws > 0) {
        ++_drawnFrames;
        _draws += static_cast<uint64_t>(draws);
    }
    _peakGpuBytes = std::max(_peakGpuBytes, gpuBytes);
}

double FrameStats::FramesPerSecond() const {
    const double wall = _wallEnd - _wallStart;
    return _frames > 0 && wall > 0 ? _frames / wall : 0.0;
}

// With 5 frames and 0.5, 2.5 rounds up to 3, so the third fastest frame decides; in bin 345 it
// reads as 3.455 ms.
double FrameStats::FrameCpuPercentile(double fraction) const {
    if (_frames == 0) return 0;
    // The smallest bin with at least that share of the frames at or below it; its middle.
    const auto wanted = static_cast<uint64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * _frames));
    uint64_t seen = 0;
    for (int i = 0; i < kBins; ++i) {
        seen += _bins[static_cast<size_t>(i)];
        // At least one frame is wanted, or a fraction of 0 would stop at an empty first bin.
        if (seen >= std::max<uint64_t>(wanted, 1)) return (i + 0.5) * kBinMilliseconds;
    }
    return kBins * kBinMilliseconds;
}

double FrameStats::DrawsPerFrame() const {
    return _drawnFrames > 0 ? static_cast<double>(_draws) / _drawnFrames : 0.0;
}

// Peak memory is read at this call, unlike the other figures, which were gathered frame by frame.
std::string FrameStats::Line() const {
    constexpr double kMegabyte = 1024.0 * 1024.0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "stats: frames %d, fps %.1f, frame cpu p50 %.2f p99 %.2f, draws per frame %.0f, gpu bytes "
                  "%.1f, peak rss %.1f",
                  _frames, FramesPerSecond(), FrameCpuPercentile(0.5), FrameCpuPercentile(0.99),
                  DrawsPerFrame(), static_cast<double>(_peakGpuBytes) / kMegabyte,
                  static_cast<double>(PeakResidentBytes()) / kMegabyte);
    return line;
}

}  // namespace Platform
