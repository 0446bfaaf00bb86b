// What a match sounds like: the program booted with the real voice mixer behind a recording output,
// the built-in player playing, and the mix measured: the music under the effects throughout, each
// effect heard on its side of the field, and no sample at full scale even with 32 loud voices at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/audio/music_player.h"
#include "game/audio/sound_board.h"
#include "game/autoplay/autoplay_plan.h"
#include "game/autoplay/autoplay_player.h"
#include "platform/audio/voice_mixer.h"
#include "platform/input/pointer_input.h"
#include "platform/render/camera.h"
#include "support/recording_audio_backend.h"
#include "tessel/audio/audio_group_manager.h"
#include "tessel/audio/audio_stream.h"
#include "tests/e2e/program_game_boot.h"

namespace E2E {
namespace {

using Testing::RecordingAudioBackend;

constexpr size_t kFramesPerTick = RecordingAudioBackend::kRate / 60;
constexpr size_t kWindow = RecordingAudioBackend::kRate / 4;  // a quarter of a second

class MatchSoundTest : public ProgramBootFixture {
protected:
    void Play(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            Tick();
            sound->Render(kFramesPerTick);
        }
    }
    double Rms(size_t firstFrame, size_t frames) const {
        const std::vector<int16_t>& pcm = sound->Recording();
        double sum = 0;
        for (size_t i = 2 * firstFrame; i < 2 * (firstFrame + frames); ++i) sum += double(pcm[i]) * pcm[i];
        return std::sqrt(sum / double(2 * frames));
    }
    // Left energy less right energy over a stretch: only a panned sound makes it anything but 0,
    // since a sound in the middle is the same on both sides.
    double SideEnergy(size_t firstFrame, size_t frames) const {
        const std::vector<int16_t>& pcm = sound->Recording();
        double side = 0;
        for (size_t f = firstFrame; f < firstFrame + frames && 2 * f + 1 < pcm.size(); ++f)
            side += double(pcm[2 * f]) * pcm[2 * f] - double(pcm[2 * f + 1]) * pcm[2 * f + 1];
        return side;
    }

    RecordingAudioBackend* sound = nullptr;
};

TEST_F(MatchSoundTest, TheMusicPlaysUnderEffectsHeardOnTheirSideAndTheMixNeverReachesFullScale) {
    Game::GameController::SaveProgressAt(6);  // SharpRocks: six bots and obstacles on both halves
    auto output = std::make_unique<RecordingAudioBackend>();
    sound = output.get();
    Boot(540, 960, true, std::move(output));
    engine().AddSystem<Game::Autoplay::AutoplayPlayer>(*engine().GetSystem<Platform::PointerInput>(), 3,
                                                       Game::Autoplay::AutoplayPlan{});
    // The tune is made on a thread of its own: the match goes on meanwhile, as it would for a player.
    int waited = 0;
    while ((!Game::MusicPlayer::Instance() || Game::MusicPlayer::Instance()->Playing() < 0) &&
           waited < 20000) {
        Play(1);
        ++waited;
    }
    const Game::MusicPlayer* music = Game::MusicPlayer::Instance();
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->Playing(), static_cast<int>(Game::LevelSetting::SharpRocks));
    ASSERT_NE(music->Stream(), nullptr);
    EXPECT_EQ(music->Stream()->Group(), Tessel::AudioGroupManager::Instance()->MusicGroup());
    Play(120);  // faded in
    const size_t recordFrom = sound->Frames();
    const size_t playsBefore = sound->Plays().size();

    Play(600);
    // 32 loud voices at once, through the game's own sound path, across the field.
    const size_t burstAt = sound->Frames();
    for (int i = 0; i < 32; ++i)
        Game::SoundBoard::Play(i % 2 ? Game::GameSound::Break : Game::GameSound::Hit,
                               Platform::Vector3(-4.0f + 0.25f * static_cast<float>(i), 0, 2));
    Play(600);
    const size_t frames = sound->Frames() - recordFrom;

    // No sample at full scale, the burst included (it did reach the limiter).
    int peak = 0, burstPeak = 0;
    const std::vector<int16_t>& pcm = sound->Recording();
    for (size_t i = 2 * recordFrom; i < pcm.size(); ++i) peak = std::max(peak, std::abs(int{pcm[i]}));
    for (size_t i = 2 * burstAt; i < 2 * (burstAt + kWindow); ++i)
        burstPeak = std::max(burstPeak, std::abs(int{pcm[i]}));
    EXPECT_LT(peak, 32767);
    EXPECT_LE(peak, Platform::VoiceMixer::kCeiling);
    EXPECT_GT(burstPeak, Platform::VoiceMixer::kCeiling * 9 / 10);

    // The music sounds in every quarter second; the effects rise well above it.
    double quietest = 1e9, loudest = 0;
    for (size_t at = recordFrom; at + kWindow <= recordFrom + frames; at += kWindow) {
        const double rms = Rms(at, kWindow);
        quietest = std::min(quietest, rms);
        loudest = std::max(loudest, rms);
    }
    EXPECT_GT(quietest, 300.0) << "music in the quietest stretch";
    EXPECT_LT(quietest * 3, loudest) << "the effects stand above the music";

    // Each effect on the field that plays alone on its side is louder on that side.
    const std::set<std::string> placed = {"throw_whoosh", "hit_thump", "snow_puff",
                                          "wall_break",   "coin_ding", "key_jingle"};
    const std::vector<RecordingAudioBackend::Played>& plays = sound->Plays();
    int heard = 0;
    for (size_t i = playsBefore; i < plays.size(); ++i) {
        const RecordingAudioBackend::Played& p = plays[i];
        if (!placed.count(p.clip) || std::abs(p.pan) < 0.2f || p.frame + kWindow > sound->Frames()) continue;
        bool alone = true;
        for (size_t j = playsBefore; j < plays.size(); ++j)
            if (j != i && plays[j].pan != 0 && plays[j].frame + kWindow > p.frame &&
                plays[j].frame < p.frame + kWindow)
                alone = false;
        if (!alone) continue;
        const double side = SideEnergy(p.frame, kWindow / 2);
        EXPECT_EQ(side > 0, p.pan < 0) << p.clip << " at pan " << p.pan << " (frame " << p.frame << ")";
        ++heard;
    }
    EXPECT_GE(heard, 3) << "effects heard alone on one side";

    // The field's +x is the screen's right, so a sound there pans right.
    const Platform::Camera* camera = Platform::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Platform::Vector3 right(3, 0, 9);
    EXPECT_GT(camera->WorldToScreenPoint(right).x, camera->PixelSize().x / 2);
    EXPECT_GT(Game::SoundBoard::PanAt(right), 0.5f);
}

}  // namespace
}  // namespace E2E
