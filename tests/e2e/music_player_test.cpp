// The music as the program plays it: the setting's tune in the music group at its level under the
// effects, ducked (not stopped) under a full-screen advert, waiting while the window is away, muted
// with its group alone, and faded into the next setting's tune when a level of another setting starts.
#include "game/audio/music_player.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null/null_audio_backend.h"
#include "platform/engine/engine.h"
#include "tessel/audio/audio_container_extensions.h"
#include "tessel/audio/audio_group_manager.h"
#include "tessel/audio/audio_stream.h"
#include "tests/e2e/program_game_boot.h"

namespace E2E {
namespace {

using Game::MusicPlayer;

class MusicPlayerTest : public ProgramBootFixture {
protected:
    void SetUp() override {
        ProgramBootFixture::SetUp();
        auto output = std::make_unique<Platform::NullAudioBackend>();
        sound = output.get();
        Boot(540, 960, true, std::move(output));
    }
    // The tunes are made on threads of their own; the game goes on meanwhile.
    bool WaitForTune(Game::LevelSetting setting) {
        for (int i = 0; i < 20000; ++i) {
            const MusicPlayer* music = MusicPlayer::Instance();
            if (music && music->Playing() == static_cast<int>(setting)) return true;
            Tick();
        }
        return false;
    }
    static Platform::AudioSource& Source(const Tessel::AudioStream* stream) { return *stream->Source(); }
    float Gain(const Tessel::AudioStream* stream) const { return sound->Gain(stream->Source()->Voice()); }

    Platform::NullAudioBackend* sound = nullptr;
};

TEST_F(MusicPlayerTest, TheTunePlaysUnderTheEffectsDucksUnderAnAdvertAndWaitsWhileTheWindowIsAway) {
    ASSERT_TRUE(WaitForTune(Game::LevelSetting::Snow));
    const Tessel::AudioStream* stream = MusicPlayer::Instance()->Stream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Group(), Tessel::AudioGroupManager::Instance()->MusicGroup());
    EXPECT_TRUE(stream->Loop());
    Advance(0.5f);
    EXPECT_GT(Gain(stream), 0.05f) << "fading in";
    EXPECT_LT(Gain(stream), MusicPlayer::kLevel);
    Advance(MusicPlayer::kFadeSeconds);
    EXPECT_NEAR(Gain(stream), MusicPlayer::kLevel, 1e-3f) << "its level, under the effects' 1";

    // Under a full-screen advert the game waits, but the music plays on, quieter.
    engine().HoldGame();
    Advance(1);
    EXPECT_TRUE(Source(stream).IsPlaying());
    EXPECT_NEAR(Gain(stream), MusicPlayer::kLevel * MusicPlayer::kHeldShare, 1e-3f);
    engine().ReleaseGame();
    Advance(1);
    EXPECT_NEAR(Gain(stream), MusicPlayer::kLevel, 1e-3f);

    // The window loses the focus: the tune waits where it was, and goes on when it comes back.
    engine().ApplicationPaused.Raise(true);
    Tick();
    EXPECT_TRUE(Source(stream).IsPaused());
    engine().ApplicationPaused.Raise(false);
    Tick();
    EXPECT_TRUE(Source(stream).IsPlaying());

    // Its group's mute silences it and nothing else; the group's volume scales it.
    Tessel::IAudioGroup* musicGroup = Tessel::AudioGroupManager::Instance()->MusicGroup();
    Tessel::AudioContainerExtensions::SetMute(musicGroup, true);
    EXPECT_EQ(Gain(stream), 0.0f);
    EXPECT_FALSE(Tessel::AudioGroupManager::Instance()->DefaultGroup()->Settings().Mute());
    Tessel::AudioContainerExtensions::SetMute(musicGroup, false);
    Tessel::AudioContainerExtensions::SetVolume(musicGroup, 0.5f);
    EXPECT_NEAR(Gain(stream), MusicPlayer::kLevel * 0.5f, 1e-3f);
}

TEST_F(MusicPlayerTest, ALevelOfAnotherSettingFadesIntoItsOwnTune) {
    ASSERT_TRUE(WaitForTune(Game::LevelSetting::Snow));
    Advance(MusicPlayer::kFadeSeconds + 0.5f);
    const Tessel::AudioStream* snow = MusicPlayer::Instance()->Stream();
    ASSERT_NE(snow, nullptr);
    const Platform::VoiceHandle snowVoice = snow->Source()->Voice();

    Game().SetCurrentSettingIndex(static_cast<int>(Game::LevelSetting::Crystals));
    Game().SetGameState(Game::GameState::Start);
    ASSERT_TRUE(WaitForTune(Game::LevelSetting::Crystals));
    const Tessel::AudioStream* crystals = MusicPlayer::Instance()->Stream();
    ASSERT_NE(crystals, snow);
    Advance(MusicPlayer::kFadeSeconds * 0.5f);
    // Half way: one going, one coming, both sounding.
    EXPECT_TRUE(sound->IsActive(snowVoice));
    EXPECT_GT(sound->Gain(snowVoice), 0.0f);
    EXPECT_LT(sound->Gain(snowVoice), MusicPlayer::kLevel);
    EXPECT_GT(Gain(crystals), 0.0f);
    EXPECT_LT(Gain(crystals), MusicPlayer::kLevel);
    Advance(MusicPlayer::kFadeSeconds);
    EXPECT_FALSE(sound->IsActive(snowVoice)) << "the old tune stopped once faded out";
    EXPECT_NEAR(Gain(crystals), MusicPlayer::kLevel, 1e-3f);
}

// A program with no sound output (headless) makes no tune: nobody would hear its minute of samples.
class SilentProgramMusicTest : public ProgramBootFixture {};

TEST_F(SilentProgramMusicTest, NoOutputMakesNoTune) {
    Boot(540, 960, true);
    ASSERT_TRUE(WaitForTapToStart());
    // Long past when a tune made on its thread would play (see WaitForTune above).
    for (int i = 0; i < 3000 && MusicPlayer::Instance() && MusicPlayer::Instance()->Playing() < 0; ++i)
        Tick();
    ASSERT_NE(MusicPlayer::Instance(), nullptr);
    EXPECT_EQ(MusicPlayer::Instance()->Playing(), -1);
    EXPECT_EQ(MusicPlayer::Instance()->Stream(), nullptr);
}

}  // namespace
}  // namespace E2E
