// The game's sounds: each one short, clearly audible, never clipping, silent at both ends (no click
// when it starts or stops), and the same samples every time it is made.
#include "game/content/sounds/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using Clip = std::shared_ptr<Platform::AudioClip>;

// The table pairs a label for the failure trace with the function that makes the sound, so a new
// sound joins these checks by adding a row.
TEST(GameSoundsTest, EverySoundIsShortAudibleUnclippedAndClickFree) {
    const std::pair<const char*, Clip (*)()> sounds[] = {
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
        const Clip clip = make();
        // A null clip ends the whole test here, as the checks below dereference it; the sounds
        // after it in the table then go unchecked.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_GT(clip->Length(), 0.03f);
        EXPECT_LT(clip->Length(), 2.0f);
        const std::vector<int16_t>& s = clip->Samples();
        int peak = 0;
        // The widening to int gives -32768 a magnitude, 32768, which int16_t cannot hold.
        for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        // With integer division the two bounds are 10922 and 29490, so a peak passes from 10923 to
        // 29489.
        EXPECT_GT(peak, 32767 / 3) << "too quiet to hear over the others";
        EXPECT_LT(peak, 32767 * 9 / 10) << "no headroom: it will clip when mixed";
        EXPECT_LT(std::abs(static_cast<int>(s.front())), 64) << "starts with a click";
        EXPECT_LT(std::abs(static_cast<int>(s.back())), 64) << "ends with a click";
        // A second call makes the sound afresh, and its samples must match the first clip's one
        // for one.
        EXPECT_EQ(make()->Samples(), s) << "not the same sound twice";
    }
}

}  // namespace
