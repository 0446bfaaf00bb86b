// The game's sounds: each one short, clearly audible, never clipping, silent at both ends (no click
// when it starts or stops), and the same samples every time it is made.
#include "game/audio/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/synth.h"

namespace {

TEST(GameSoundsTest, EverySoundIsShortAudibleUnclippedAndClickFree) {
    const std::pair<const char*, Platform::PcmSound (*)()> sounds[] = {
        {"throw whoosh", Game::GameSounds::ThrowWhoosh},
        {"hit thump", Game::GameSounds::HitThump},
        {"snow puff", Game::GameSounds::SnowPuff},
        {"wall break", Game::GameSounds::WallBreak},
        {"coin ding", Game::GameSounds::CoinDing},
        {"key jingle", Game::GameSounds::KeyJingle},
        {"UI click", Game::GameSounds::UiClick},
        {"win fanfare", Game::GameSounds::WinFanfare},
        {"lose sting", Game::GameSounds::LoseSting},
        {"tap-to-start chime", Game::GameSounds::TapToStartChime},
    };
    for (const auto& [name, make] : sounds) {
        SCOPED_TRACE(name);
        const Platform::PcmSound sound = make();
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.sampleRate, Platform::Synth::kSampleRate);
        const float seconds = static_cast<float>(sound.samples.size()) / static_cast<float>(sound.sampleRate);
        EXPECT_GT(seconds, 0.03f);
        EXPECT_LT(seconds, 2.0f);
        const std::vector<int16_t>& s = sound.samples;
        ASSERT_FALSE(s.empty());
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 32767 / 3) << "too quiet to hear over the others";
        EXPECT_LT(peak, 32767 * 9 / 10) << "no headroom: it will clip when mixed";
        EXPECT_LT(std::abs(static_cast<int>(s.front())), 64) << "starts with a click";
        EXPECT_LT(std::abs(static_cast<int>(s.back())), 64) << "ends with a click";
        EXPECT_EQ(make().samples, s) << "not the same sound twice";
        EXPECT_NE(Platform::AudioClip::FromPcm(sound), nullptr) << "no clip can be made of it";
    }
}

TEST(GameSoundsTest, AHeldToneKeepsItsPitchAndDiesAwayOverItsWholeRing) {
    // A long soft note: late in its ring it must still cross zero twice per period, and be quieter
    // than early on (a phase or decay step that drifts shows at the end of a long note first).
    constexpr float kHz = 440.0f;
    Platform::Synth::Buffer b(1.6f);
    b.Tone(0, 1.5f, kHz, 1.0f, Platform::Synth::Timbre::Soft);
    const std::vector<float>& s = b.Samples();
    auto crossings = [&](float from, float to) {
        int n = 0;
        for (auto i = static_cast<size_t>(from * Platform::Synth::kSampleRate) + 1;
             i < static_cast<size_t>(to * Platform::Synth::kSampleRate); ++i)
            n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    };
    auto loudest = [&](float from, float to) {
        float peak = 0;
        for (auto i = static_cast<size_t>(from * Platform::Synth::kSampleRate);
             i < static_cast<size_t>(to * Platform::Synth::kSampleRate); ++i)
            peak = std::max(peak, std::abs(s[i]));
        return peak;
    };
    for (float at : {0.1f, 1.3f}) {
        SCOPED_TRACE(at);
        EXPECT_NEAR(crossings(at, at + 0.1f), 2 * kHz * 0.1f, 2);
    }
    EXPECT_GT(loudest(0.1f, 0.2f), 0.5f);
    EXPECT_GT(loudest(1.3f, 1.4f), 0.0f);
    EXPECT_LT(loudest(1.3f, 1.4f), loudest(0.1f, 0.2f) * 0.1f) << "the ring does not die away";
    EXPECT_LT(loudest(1.58f, 1.6f), loudest(1.3f, 1.4f) * 0.05f) << "the note is not let go at its end";
}

}  // namespace
