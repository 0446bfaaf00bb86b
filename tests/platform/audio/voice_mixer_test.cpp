// The voice mixer: voices summed at their gains and pans, a limiter that keeps any number of them
// under full scale, loops that wrap, voices that end, pause where they stood, go stale with their
// handles and run out at the cap.
#include "platform/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "support/allocation_counter.h"

using namespace Platform;

namespace {

DeviceSamples Constant(int16_t value, size_t frames, int channels = 2) {
    return std::make_shared<const std::vector<int16_t>>(frames * static_cast<size_t>(channels), value);
}

std::vector<int16_t> Mix(VoiceMixer& mixer, size_t frames, int channels = 2) {
    std::vector<int16_t> out(frames * static_cast<size_t>(channels), 1234);  // nothing left of it after
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(VoiceMixerTest, VoicesAddUpAtTheirGainsAndHoldTo16Bits) {
    struct Case {
        int16_t a, b;
        float gainA, gainB;
        int16_t expected;
    };
    const Case cases[] = {
        {1000, 2000, 1.0f, 1.0f, 3000},                    // a plain sum
        {1000, 2000, 0.5f, 0.25f, 1000},                   // each at its gain
        {14000, 14000, 1.0f, 1.0f, 28000},                 // just under the ceiling
        {30000, 30000, 1.0f, 1.0f, VoiceMixer::kCeiling},  // limited, never clipped
        {-30000, -30000, 1.0f, 1.0f, static_cast<int16_t>(-VoiceMixer::kCeiling)},
        {1000, 2000, 2.0f, -1.0f, 1000},  // gains beyond 0..1 are held to it
    };
    for (const Case& c : cases) {
        VoiceMixer mixer(2);
        ASSERT_TRUE(mixer.Play(Constant(c.a, 100), false, c.gainA).Valid());
        ASSERT_TRUE(mixer.Play(Constant(c.b, 100), false, c.gainB).Valid());
        const std::vector<int16_t> out = Mix(mixer, 10);
        for (int16_t s : out) ASSERT_EQ(s, c.expected) << c.a << " + " << c.b;
    }
    VoiceMixer silent(2);
    for (int16_t s : Mix(silent, 10)) ASSERT_EQ(s, 0);
}

TEST(VoiceMixerTest, PanSharesAVoiceBetweenTheChannelsAtEqualPower) {
    struct Case {
        float pan;
        int16_t left, right;
    };
    // 10000 at unit gain in the middle; sqrt(2)·cos and sqrt(2)·sin of (pan + 1)·45° at the sides.
    const Case cases[] = {
        {-1.0f, 14142, 0},   {-0.5f, 13066, 5412}, {0.0f, 10000, 10000},
        {0.5f, 5412, 13066}, {1.0f, 0, 14142},     {7.0f, 0, 14142},  // held to -1..1
    };
    for (const Case& c : cases) {
        VoiceMixer mixer(2);
        const VoiceHandle voice = mixer.Play(Constant(10000, 100), false, 1.0f, c.pan);
        std::vector<int16_t> out = Mix(mixer, 4);
        for (size_t f = 0; f < 4; ++f) {
            EXPECT_NEAR(out[2 * f], c.left, 1) << "pan " << c.pan;
            EXPECT_NEAR(out[2 * f + 1], c.right, 1) << "pan " << c.pan;
            const double power = double(out[2 * f]) * out[2 * f] + double(out[2 * f + 1]) * out[2 * f + 1];
            EXPECT_NEAR(power, 2e8, 2e8 * 0.001) << "the same power wherever it stands";
        }
        // A pan set while it plays moves it at once, and the gain keeps its share.
        mixer.SetPan(voice, 0.0f);
        mixer.SetGain(voice, 0.5f);
        out = Mix(mixer, 1);
        EXPECT_EQ(out[0], 5000);
        EXPECT_EQ(out[1], 5000);
    }
    // A mono device has no sides: every voice plays in the middle.
    VoiceMixer mono(1);
    mono.Play(Constant(10000, 10, 1), false, 1.0f, -1.0f);
    EXPECT_EQ(Mix(mono, 1, 1), (std::vector<int16_t>{10000}));
}

// A clip of one channel plays on a stereo device from its own samples exactly as its copy doubled
// into both channels would, at every pan, and its loop wraps across blocks on whole frames.
TEST(VoiceMixerTest, AMonoClipSoundsAsItsStereoCopyWould) {
    std::vector<int16_t> ramp(700);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(static_cast<int>(i) * 37 - 12000);
    std::vector<int16_t> doubled;
    for (int16_t sample : ramp) doubled.insert(doubled.end(), {sample, sample});
    const auto mono = std::make_shared<const std::vector<int16_t>>(ramp);
    const auto stereo = std::make_shared<const std::vector<int16_t>>(doubled);
    for (float pan : {-1.0f, -0.3f, 0.0f, 0.6f, 1.0f}) {
        for (bool loop : {false, true}) {
            VoiceMixer fromMono(2), fromCopy(2);
            ASSERT_TRUE(fromMono.PlayMono(mono, loop, 0.5f, pan).Valid());
            ASSERT_TRUE(fromCopy.Play(stereo, loop, 0.5f, pan).Valid());
            const size_t frames = VoiceMixer::kBlockFrames + 900;  // past the clip's end, across blocks
            EXPECT_EQ(Mix(fromMono, frames), Mix(fromCopy, frames)) << "pan " << pan << " loop " << loop;
        }
    }
    VoiceMixer oneChannel(1);
    ASSERT_TRUE(oneChannel.PlayMono(mono, false, 1.0f, -1.0f).Valid());
    EXPECT_EQ(Mix(oneChannel, 3, 1), (std::vector<int16_t>{-12000, -11963, -11926}));
}

TEST(VoiceMixerTest, TheLimiterKeepsAnyCountOfVoicesUnderFullScaleAndThenLetsGo) {
    // Real sample values: a loud 440 Hz tone at 90% of full scale, as the effects peak.
    auto tone = std::make_shared<std::vector<int16_t>>();
    for (int i = 0; i < 44100 / 10; ++i) {
        const auto v =
            static_cast<int16_t>(std::lround(29490.0 * std::sin(2 * 3.14159265 * 440 * i / 44100.0)));
        tone->push_back(v);
        tone->push_back(v);
    }
    // Each of these sums passes the ceiling: one voice just, panned ones by sqrt(2), 256 by far.
    struct Case {
        int voices;
        float pan;
    };
    const Case cases[] = {{1, 0.0f}, {1, -1.0f}, {2, 0.0f}, {8, 0.8f}, {32, 0.0f}, {32, 1.0f}, {256, 0.0f}};
    for (const Case& c : cases) {
        VoiceMixer mixer(2);
        for (int v = 0; v < c.voices; ++v) ASSERT_TRUE(mixer.Play(tone, false, 1.0f, c.pan).Valid());
        const std::vector<int16_t> out = Mix(mixer, tone->size() / 2);
        int peak = 0;
        for (int16_t s : out) peak = std::max(peak, std::abs(int{s}));
        EXPECT_LE(peak, VoiceMixer::kCeiling) << c.voices << " voices at pan " << c.pan;
        EXPECT_GT(peak, VoiceMixer::kCeiling * 9 / 10) << "held to the ceiling, not far under it";
        EXPECT_LT(mixer.LimiterGain(), 1.0f);
    }
    // A quiet voice alone is left exactly as it is.
    VoiceMixer quiet(2);
    quiet.Play(Constant(3000, 44100), false, 1.0f);
    for (int16_t s : Mix(quiet, 44100)) ASSERT_EQ(s, 3000);
    EXPECT_EQ(quiet.LimiterGain(), 1.0f);

    // After a loud stretch the gain comes back slowly: a quiet voice is still turned down just after
    // it, and back to its own level two seconds later.
    VoiceMixer mixer(2);
    for (int v = 0; v < 32; ++v) mixer.Play(tone, false, 1.0f);
    mixer.Play(Constant(3000, 44100 * 4), false, 1.0f);
    Mix(mixer, tone->size() / 2);
    const float afterLoud = mixer.LimiterGain();
    EXPECT_LT(afterLoud, 0.1f);
    const std::vector<int16_t> justAfter = Mix(mixer, 441);  // 10 ms
    EXPECT_LT(justAfter.back(), 1000);
    Mix(mixer, 2 * 44100);
    const std::vector<int16_t> later = Mix(mixer, 10);
    EXPECT_NEAR(later.back(), 3000, 3);

    // The device's call allocates nothing, however many voices it limits, pans, ends or loops.
    VoiceMixer busy(2);
    for (int v = 0; v < 32; ++v) busy.Play(tone, v % 2 == 0, 1.0f, v % 3 - 1.0f);
    std::vector<int16_t> out(2 * 4096);
    {
        Testing::AllocationCounter counter;
        for (int i = 0; i < 8; ++i) busy.Mix(out.data(), 4096);
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_LT(busy.LimiterGain(), 1.0f);
}

TEST(VoiceMixerTest, AClipEndsWithItsLastFrameAndALoopStartsOverAcrossBlocks) {
    VoiceMixer mixer(1);
    auto ramp = std::make_shared<std::vector<int16_t>>();
    for (int16_t i = 1; i <= 3; ++i) ramp->push_back(i);
    const VoiceHandle once = mixer.Play(ramp, false, 1.0f);
    EXPECT_EQ(Mix(mixer, 5, 1), (std::vector<int16_t>{1, 2, 3, 0, 0}));
    EXPECT_FALSE(mixer.IsActive(once));

    const VoiceHandle exact = mixer.Play(ramp, false, 1.0f);
    Mix(mixer, 3, 1);
    EXPECT_FALSE(mixer.IsActive(exact)) << "a voice whose last frame was mixed is over";

    const VoiceHandle loop = mixer.Play(ramp, true, 1.0f);
    EXPECT_EQ(Mix(mixer, 7, 1), (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1}));
    // Longer than a block: the loop carries on where the block before left it.
    const std::vector<int16_t> longer = Mix(mixer, VoiceMixer::kBlockFrames + 5, 1);
    for (size_t i = 0; i < longer.size(); ++i)
        ASSERT_EQ(longer[i], static_cast<int16_t>((i + 1) % 3 + 1)) << i;
    EXPECT_TRUE(mixer.IsActive(loop));
}

TEST(VoiceMixerTest, PauseHoldsTheVoiceWhereItStoodAndStaleHandlesChangeNothing) {
    VoiceMixer mixer(1);
    auto ramp = std::make_shared<std::vector<int16_t>>(std::vector<int16_t>{1, 2, 3, 4});
    const VoiceHandle voice = mixer.Play(ramp, false, 1.0f);
    EXPECT_EQ(Mix(mixer, 2, 1), (std::vector<int16_t>{1, 2}));
    mixer.Pause(voice);
    EXPECT_EQ(Mix(mixer, 2, 1), (std::vector<int16_t>{0, 0}));
    EXPECT_TRUE(mixer.IsActive(voice));
    mixer.Resume(voice);
    EXPECT_EQ(Mix(mixer, 2, 1), (std::vector<int16_t>{3, 4}));

    const VoiceHandle first = mixer.Play(Constant(100, 50, 1), false, 1.0f);
    mixer.Stop(first);
    EXPECT_FALSE(mixer.IsActive(first));
    const VoiceHandle second = mixer.Play(Constant(200, 50, 1), false, 1.0f);
    ASSERT_EQ(second.slot, first.slot);  // the freed voice is the one taken
    mixer.Stop(first);                   // stale: the new sound plays on
    mixer.SetGain(first, 0.0f);
    EXPECT_TRUE(mixer.IsActive(second));
    EXPECT_EQ(Mix(mixer, 1, 1), (std::vector<int16_t>{200}));
}

TEST(VoiceMixerTest, VoicesGrowUpToTheCapThenAPlayIsRefused) {
    VoiceMixer mixer(2);
    const DeviceSamples shared = Constant(1, 10);
    std::vector<VoiceHandle> voices;
    for (int i = 0; i < VoiceMixer::kMostVoices; ++i) {
        voices.push_back(mixer.Play(shared, true, 0.0f));
        ASSERT_TRUE(voices.back().Valid()) << i;
    }
    EXPECT_EQ(mixer.Capacity(), VoiceMixer::kMostVoices);
    EXPECT_FALSE(mixer.Play(shared, false, 1.0f).Valid());
    mixer.StopAll(shared.get());  // its clip went: every voice of it stops
    for (const VoiceHandle& v : voices) ASSERT_FALSE(mixer.IsActive(v));
    EXPECT_FALSE(mixer.Play(nullptr, false, 1.0f).Valid());
    EXPECT_FALSE(mixer.Play(Constant(1, 0), false, 1.0f).Valid());
}

}  // namespace
