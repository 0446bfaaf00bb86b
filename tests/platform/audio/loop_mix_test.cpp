// Loop mix: mixed a block at a time, a loop holds every laid sound where a plain sum puts it, round
// its end as often as a sound is long, and at the peak it was asked for.
#include "platform/audio/loop_mix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Platform::Synth::LoopMix;

struct Laid {
    std::vector<float> sound;
    size_t at;
    float gain;
};

// The loop as one float buffer would hold it, each sample the sum of what lies on it.
std::vector<float> PlainSum(const std::vector<Laid>& laid, size_t frames) {
    std::vector<float> sum(frames, 0.0f);
    for (const Laid& l : laid)
        for (size_t k = 0; k < l.sound.size(); ++k) sum[(l.at + k) % frames] += l.gain * l.sound[k];
    return sum;
}

std::vector<float> Ramp(size_t n, float from) {
    std::vector<float> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = from + 0.01f * static_cast<float>(i);
    return v;
}

TEST(LoopMixTest, EveryBlockSizeGivesThePlainSumAcrossBlockEdgesAndTheLoopsEnd) {
    constexpr size_t kFrames = 100;
    constexpr int kRate = 1000;  // a sample a millisecond: a start of 0.097 s is sample 97
    const std::vector<Laid> laid = {
        {Ramp(10, 0.1f), 5, 1.0f},     // inside the first block
        {Ramp(20, -0.3f), 27, 0.5f},   // across block edges
        {Ramp(8, 0.2f), 97, 2.0f},     // across the loop's end
        {Ramp(250, 0.05f), 40, 0.1f},  // longer than the loop: round it twice and more
        {Ramp(5, 0.4f), 140, 1.0f},    // laid past the end: starts at 40
    };
    const std::vector<float> expected = PlainSum(laid, kFrames);
    float loudest = 0;
    for (float v : expected) loudest = std::max(loudest, std::abs(v));
    for (size_t block : {size_t{1}, size_t{7}, size_t{32}, size_t{100}, size_t{1000}}) {
        SCOPED_TRACE(block);
        LoopMix mix(kFrames, kRate, block);
        for (const Laid& l : laid) mix.Add(l.sound, static_cast<double>(l.at) / kRate, l.gain);
        const Platform::PcmSound pcm = mix.ToPcm("loop", 0.5f);
        EXPECT_EQ(pcm.sampleRate, kRate);
        EXPECT_EQ(pcm.channels, 1);
        ASSERT_EQ(pcm.samples.size(), kFrames);
        int peak = 0;
        for (size_t i = 0; i < kFrames; ++i) {
            const auto want = static_cast<int>(std::lround(expected[i] * 0.5f / loudest * 32767.0f));
            EXPECT_NEAR(pcm.samples[i], want, 1) << "sample " << i;
            peak = std::max(peak, std::abs(int{pcm.samples[i]}));
        }
        EXPECT_NEAR(peak, 32767 / 2, 1) << "the loudest sample sits at the peak asked for";
    }
}

TEST(LoopMixTest, ANothingLaidLoopIsSilenceOfItsLength) {
    const Platform::PcmSound pcm = LoopMix(300, 44100, 64).ToPcm("quiet", 0.8f);
    ASSERT_EQ(pcm.samples.size(), 300u);
    EXPECT_TRUE(std::all_of(pcm.samples.begin(), pcm.samples.end(), [](int16_t s) { return s == 0; }));
}

}  // namespace
