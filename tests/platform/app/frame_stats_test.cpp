// Frame statistics: percentiles of the frame times, draws over the frames that drew, the peak of the
// device's bytes, and the line a player would paste.
#include "platform/app/frame_stats.h"

#include <gtest/gtest.h>

#include <regex>

using Platform::FrameStats;

TEST(FrameStatsTest, PercentilesDrawsAndPeakBytesOfRecordedFrames) {
    FrameStats stats;
    EXPECT_EQ(stats.FrameCpuPercentile(0.5), 0.0);  // nothing measured yet
    // 98 quick frames, one slow, one very slow; one frame of the quick ones drew nothing (a loading one).
    for (int i = 0; i < 98; ++i) stats.Record(1.0 + 0.01 * (i % 3), i == 0 ? 0 : 40, 1000u + i);
    stats.Record(20.0, 60, 5000);
    stats.Record(500.0, 60, 10);  // beyond the table: counted in its last bin
    EXPECT_EQ(stats.Frames(), 100);
    const struct {
        double fraction, low, high;
    } cases[] = {
        {0.0, 1.0, 1.01}, {0.5, 1.0, 1.03}, {0.98, 1.0, 1.03}, {0.99, 19.99, 20.01}, {1.0, 199, 201}};
    for (const auto& c : cases) {
        EXPECT_GE(stats.FrameCpuPercentile(c.fraction), c.low) << c.fraction;
        EXPECT_LE(stats.FrameCpuPercentile(c.fraction), c.high) << c.fraction;
    }
    EXPECT_DOUBLE_EQ(stats.DrawsPerFrame(), (97.0 * 40 + 120) / 99);
    EXPECT_EQ(stats.PeakGpuBytes(), 5000u);
}

TEST(FrameStatsTest, TheLineNamesEveryFigureInOrder) {
    FrameStats stats;
    stats.BeginFrame();
    stats.EndFrame(nullptr);
    const std::regex line(
        R"(stats: frames 1, fps [0-9.]+, frame cpu p50 [0-9.]+ p99 [0-9.]+, draws per frame 0, gpu bytes 0\.0, peak rss [0-9.]+)");
    EXPECT_TRUE(std::regex_match(stats.Line(), line)) << stats.Line();
    EXPECT_GT(FrameStats::PeakResidentBytes(),
              1024u * 1024u);  // this test program holds more than a megabyte
}
