// SoundBoard: the scene's clips, each played on a pooled framework stream.
#include "game/audio/sound_board.h"

#include <algorithm>

#include "game/core/match_state.h"
#include "platform/audio/audio_clip.h"
#include "platform/engine/beside.h"
#include "tessel/audio/audio_stream.h"
#include "tessel/audio/audio_stream_manager.h"

namespace Game {

Platform::Ref<SoundBoard> SoundBoard::_instance;

void SoundBoard::Awake() {
    _instance = Platform::Ref<SoundBoard>(this);
}

void SoundBoard::StartMakingSamples() {
    _samplesStarted = true;
    // Where the build has no threads, each is made when its clip is first needed.
    for (size_t i = 0; i < makers.size(); ++i)
        if (makers[i]) _samples[i] = Platform::StartBeside(makers[i]);
}

const std::shared_ptr<Platform::AudioClip>& SoundBoard::Clip(GameSound sound) {
    const auto index = static_cast<size_t>(sound);
    std::shared_ptr<Platform::AudioClip>& clip = _clips[index];
    if (clip || !makers[index]) return clip;
    if (!_samplesStarted) StartMakingSamples();
    // Made on this thread, in the same order whenever the samples were ready: engine objects are
    // numbered in the order they are made.
    if (_samples[index].valid()) clip = Platform::AudioClip::FromPcm(_samples[index].get());
    return clip;
}

void SoundBoard::Update() {
    if (!_samplesStarted) StartMakingSamples();
    if (_nextToMake >= kCount) return;
    // While the level is being built and walked into, the frames have better things to do.
    const MatchState* game = MatchState::Current();
    if (!game || game->GetGameState() == GameState::Start) return;
    Clip(static_cast<GameSound>(_nextToMake++));
}

void SoundBoard::OnDestroy() {
    if (_instance.Is(this)) _instance.Reset();
}

float SoundBoard::PanAt(const Platform::Vector3& where) {
    constexpr float kHalfWidth = 4.0f;
    return std::clamp(where.x / kHalfWidth, -1.0f, 1.0f) * kWidestPan;
}

float SoundBoard::GainAt(const Platform::Vector3& where) {
    constexpr float kLength = 18.0f;
    return 1.0f - (1.0f - kFarGain) * std::clamp(where.z / kLength, 0.0f, 1.0f);
}

void SoundBoard::Play(GameSound sound) {
    Play(sound, 0.0f, 1.0f);
}

void SoundBoard::Play(GameSound sound, const Platform::Vector3& where) {
    Play(sound, PanAt(where), GainAt(where));
}

void SoundBoard::Play(GameSound sound, float pan, float gain) {
    SoundBoard* board = _instance.Get();
    const int index = static_cast<int>(sound);
    if (!board || index < 0 || index >= kCount || !Tessel::AudioStreamManager::Instance()) return;
    const auto& clip = board->Clip(sound);
    if (!clip) return;
    Tessel::AudioStream::GetBuilder().SetClip(clip).SetID(std::string()).SetVolume(gain).SetPan(pan).Play();
}

}  // namespace Game
