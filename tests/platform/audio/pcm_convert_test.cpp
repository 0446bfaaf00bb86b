// PCM carried to the output's format: channels copied, folded or picked, the rate changed by
// interpolation, lengths kept in proportion, and nothing made of empty or impossible input.
#include "platform/audio/pcm_convert.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Platform;

namespace {

TEST(PcmConvertTest, ChannelsAreCopiedFoldedOrPicked) {
    struct Case {
        const char* what;
        std::vector<int16_t> in;
        int from, to;
        std::vector<int16_t> expected;
    };
    const Case cases[] = {
        {"mono to stereo", {100, -200}, 1, 2, {100, 100, -200, -200}},
        {"stereo to mono", {100, 300, -200, -400}, 2, 1, {200, -300}},
        {"stereo kept", {1, 2, 3, 4}, 2, 2, {1, 2, 3, 4}},
        {"four to stereo", {1, 2, 3, 4}, 4, 2, {1, 2}},
        {"stereo to three", {1, 2}, 2, 3, {1, 2, 2}},
        {"a partial frame is dropped", {5, 6, 7}, 2, 2, {5, 6}},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertPcm(c.in, 44100, c.from, 44100, c.to), c.expected) << c.what;
}

TEST(PcmConvertTest, TheRateChangesByInterpolationWithTheLengthInProportion) {
    // Doubling: each new frame halfway between its neighbours, the last held.
    EXPECT_EQ(ConvertPcm({0, 1000, 2000}, 22050, 1, 44100, 1),
              (std::vector<int16_t>{0, 500, 1000, 1500, 2000, 2000}));
    // Halving keeps every second frame.
    EXPECT_EQ(ConvertPcm({0, 10, 20, 30}, 48000, 1, 24000, 1), (std::vector<int16_t>{0, 20}));
    // A second at 48 kHz is a second at 44.1 kHz, in both channels.
    const std::vector<int16_t> second(48000, 7);
    const std::vector<int16_t> out = ConvertPcm(second, 48000, 1, 44100, 2);
    ASSERT_EQ(out.size(), 44100u * 2);
    EXPECT_EQ(out.front(), 7);
    EXPECT_EQ(out.back(), 7);
    // The extremes survive interpolation without wrapping (halfway, -0.5, rounds away from zero).
    EXPECT_EQ(ConvertPcm({32767, -32768}, 44100, 1, 88200, 1),
              (std::vector<int16_t>{32767, -1, -32768, -32768}));
}

TEST(PcmConvertTest, NothingComesOfEmptyOrImpossibleInput) {
    EXPECT_TRUE(ConvertPcm({}, 44100, 1, 44100, 2).empty());
    EXPECT_TRUE(ConvertPcm({1}, 44100, 2, 44100, 2).empty());  // not one whole frame
    EXPECT_TRUE(ConvertPcm({1, 2}, 0, 1, 44100, 2).empty());
    EXPECT_TRUE(ConvertPcm({1, 2}, 44100, 0, 44100, 2).empty());
    EXPECT_TRUE(ConvertPcm({1, 2}, 44100, 1, 44100, 0).empty());
}

}  // namespace
