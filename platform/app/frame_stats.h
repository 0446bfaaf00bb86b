// FrameStats: what a run's frames cost (main-thread CPU per frame, the frame rate, draws, GPU bytes,
// peak memory), gathered without allocating per frame and told in one line at exit.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Platform {

class Renderer;

class FrameStats {
public:
    // Around each measured frame, on the frame's thread. `renderer` (may be null) says what the frame
    // drew and what the device holds.
    void BeginFrame();
    void EndFrame(const Renderer* renderer);
    // One frame's figures, as EndFrame takes them: its CPU time, its draw calls, the device's bytes.
    void Record(double cpuMilliseconds, int draws, uint64_t gpuBytes);

    int Frames() const { return _frames; }
    // Frames per second of wall time from the first measured frame's start to the last one's end.
    double FramesPerSecond() const;
    // The frame CPU time at or below which `fraction` (0 to 1) of the frames lie, in milliseconds.
    double FrameCpuPercentile(double fraction) const;
    // Draw calls over the frames that drew anything, per such frame.
    double DrawsPerFrame() const;
    uint64_t PeakGpuBytes() const { return _peakGpuBytes; }

    // "stats: frames <n>, fps <f>, frame cpu p50 <ms> p99 <ms>, draws per frame <d>, gpu bytes <MB>,
    // peak rss <MB>"
    std::string Line() const;

    // The process's peak resident memory so far, in bytes (0 where the system does not say).
    static uint64_t PeakResidentBytes();
    // This thread's CPU time in seconds (wall time where the system keeps none per thread).
    static double ThreadCpuSeconds();

    // Frame times are counted in bins this wide, up to kBins of them (the last holds everything
    // longer): a run of any length keeps a fixed table.
    static constexpr double kBinMilliseconds = 0.01;
    static constexpr int kBins = 20000;

private:
    std::array<uint32_t, kBins> _bins{};
    int _frames = 0;
    int _drawnFrames = 0;
    uint64_t _draws = 0;
    uint64_t _peakGpuBytes = 0;
    double _frameCpuStart = 0;
    double _wallStart = -1, _wallEnd = 0;
};

}  // namespace Platform
