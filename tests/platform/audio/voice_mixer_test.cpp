// The voice mixer: voices summed at their gains and held to 16 bits, loops that wrap, voices that end,
// pause where they stood, go stale with their handles and run out at the cap.
#include "platform/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <vector>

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
        {1000, 2000, 1.0f, 1.0f, 3000},     // a plain sum
        {1000, 2000, 0.5f, 0.25f, 1000},    // each at its gain
        {30000, 30000, 1.0f, 1.0f, 32767},  // held at the top
        {-30000, -30000, 1.0f, 1.0f, -32768},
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
