// The game's music: a tune for each setting, a minute or more long, clearly audible and unclipped,
// whose last sample leads into its first with no click and no gap, the same every time it is made.
#include "game/audio/game_music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/audio/synth.h"

namespace {

double Rms(const std::vector<int16_t>& s, size_t first, size_t count) {
    double sum = 0;
    for (size_t i = first; i < first + count; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(count));
}

TEST(GameMusicTest, EveryTuneRunsAMinuteAndLoopsWithoutASeam) {
    const std::pair<const char*, Platform::PcmSound (*)()> tunes[] = {
        {"snow", Game::GameMusic::SnowTune},
        {"sharp rocks", Game::GameMusic::SharpRocksTune},
        {"crystals", Game::GameMusic::CrystalsTune},
        {"stone henge", Game::GameMusic::StoneHengeTune},
        {"round rocks", Game::GameMusic::RoundRocksTune},
    };
    std::set<std::string> names;
    for (const auto& [name, make] : tunes) {
        SCOPED_TRACE(name);
        const Platform::PcmSound tune = make();
        names.insert(tune.name);
        EXPECT_EQ(tune.channels, 1);
        EXPECT_EQ(tune.sampleRate, Platform::Synth::kSampleRate);
        const std::vector<int16_t>& s = tune.samples;
        const double seconds = double(s.size()) / tune.sampleRate;
        EXPECT_GE(seconds, 60.0) << "repeats within a minute";
        EXPECT_LT(seconds, 120.0);

        int peak = 0;
        int largestStep = 0;  // what the waveform itself allows from one sample to the next
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::abs(int{s[i]}));
            if (i > 0) largestStep = std::max(largestStep, std::abs(int{s[i]} - int{s[i - 1]}));
        }
        EXPECT_GT(peak, 32767 / 3) << "too quiet to hear";
        EXPECT_LT(peak, 32767 * 9 / 10) << "no headroom";

        // The join: the step from the last sample to the first is one the tune makes anyway, and the
        // sound goes on across it rather than fading out and in.
        const int joinStep = std::abs(int{s.front()} - int{s.back()});
        EXPECT_LE(joinStep, largestStep / 4) << "a click where the loop starts over";
        const size_t edge = static_cast<size_t>(tune.sampleRate) / 20;
        const double whole = Rms(s, 0, s.size());
        EXPECT_GT(Rms(s, 0, edge), whole * 0.2) << "a gap at the start of the loop";
        EXPECT_GT(Rms(s, s.size() - edge, edge), whole * 0.2) << "a gap at the end of the loop";
        EXPECT_NE(Platform::AudioClip::FromPcm(tune), nullptr);
    }
    EXPECT_EQ(names.size(), std::size(tunes)) << "each setting its own tune";
    EXPECT_EQ(Game::GameMusic::SnowTune().samples, Game::GameMusic::SnowTune().samples)
        << "the same every time";
}

}  // namespace
