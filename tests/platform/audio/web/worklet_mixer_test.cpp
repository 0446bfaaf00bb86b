// The sound worklet's mixer, spoken to by the page's numbers: clips filled in place and played by
// voice number, ended voices reported once (stopped ones not), a missing clip reported at once, and a
// forgotten or replaced clip silencing its voices.
#include "platform/audio/web/worklet_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Platform;

namespace {

void FillClip(WorkletMixer& mixer, uint32_t id, int16_t value, size_t frames) {
    int16_t* at = mixer.ClipStorage(id, frames * 2);
    std::fill_n(at, frames * 2, value);
}

std::vector<uint32_t> MixAndTakeEnded(WorkletMixer& mixer, size_t frames) {
    mixer.Mix(frames);
    return mixer.Ended();
}

TEST(WorkletMixerTest, VoicesPlayByNumberAndEndedOnesAreReportedOnce) {
    WorkletMixer mixer(2);
    FillClip(mixer, 1, 1000, 100);
    FillClip(mixer, 2, 500, 1000);
    mixer.Play(10, 1, false, 1.0f);
    mixer.Play(11, 2, false, 0.5f);
    mixer.Play(12, 2, true, 1.0f);

    EXPECT_TRUE(MixAndTakeEnded(mixer, 64).empty());
    EXPECT_EQ(mixer.Output()[0], 1000 + 250 + 500);
    EXPECT_EQ(MixAndTakeEnded(mixer, 64), std::vector<uint32_t>({10}));  // clip 1 ran out in this block
    EXPECT_EQ(mixer.Output()[63 * 2], 250 + 500);                        // frame 127: clip 1 is over
    EXPECT_TRUE(MixAndTakeEnded(mixer, 64).empty());                     // said once only

    mixer.SetGain(12, 0.0f);
    mixer.Mix(64);
    EXPECT_EQ(mixer.Output()[0], 250);
    mixer.Pause(11);
    mixer.Mix(64);
    EXPECT_EQ(mixer.Output()[0], 0);
    mixer.Resume(11);
    mixer.Stop(12);  // the page knows of a stop: it is not reported back
    std::vector<uint32_t> ended;
    for (int i = 0; i < 20 && ended.empty(); ++i) ended = MixAndTakeEnded(mixer, 128);
    EXPECT_EQ(ended, std::vector<uint32_t>({11}));
}

// A pan sent by the page's number moves the voice between the channels, as on the desktop.
TEST(WorkletMixerTest, APanByNumberMovesTheVoiceBetweenTheChannels) {
    WorkletMixer mixer(2);
    FillClip(mixer, 1, 10000, 1000);
    mixer.Play(10, 1, true, 0.5f);
    mixer.Mix(16);
    EXPECT_EQ(mixer.Output()[0], mixer.Output()[1]);
    mixer.SetPan(10, -1.0f);
    mixer.Mix(16);
    EXPECT_GT(mixer.Output()[0], 5000);
    EXPECT_EQ(mixer.Output()[1], 0);
    mixer.SetPan(11, 1.0f);  // no such voice: nothing changes
    mixer.Mix(16);
    EXPECT_EQ(mixer.Output()[1], 0);
}

TEST(WorkletMixerTest, AMissingClipEndsItsVoiceAtOnceAndAGoneClipSilencesItsVoices) {
    WorkletMixer mixer(2);
    mixer.Play(1, 99, true, 1.0f);
    EXPECT_EQ(MixAndTakeEnded(mixer, 16), std::vector<uint32_t>({1}));

    FillClip(mixer, 5, 300, 10000);
    mixer.Play(2, 5, true, 1.0f);
    mixer.Mix(16);
    EXPECT_EQ(mixer.Output()[0], 300);
    FillClip(mixer, 5, 700, 10000);  // the same id again: a new clip, the old one's voices end
    EXPECT_EQ(MixAndTakeEnded(mixer, 16), std::vector<uint32_t>({2}));
    EXPECT_EQ(mixer.Output()[0], 0);

    mixer.Play(3, 5, true, 1.0f);
    mixer.Mix(16);
    EXPECT_EQ(mixer.Output()[0], 700);
    mixer.Forget(5);
    EXPECT_EQ(MixAndTakeEnded(mixer, 16), std::vector<uint32_t>({3}));
    EXPECT_EQ(mixer.Output()[0], 0);
}

}  // namespace
