// SoundBoard: the scene's clips, each played on a pooled framework stream.
#include "game/match/sound_board.h"

#include "game/match/game_controller.h"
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
    const GameController* game = GameController::Instance();
    if (!game || game->GetGameState() == GameState::Start) return;
    Clip(static_cast<GameSound>(_nextToMake++));
}

void SoundBoard::OnDestroy() {
    if (_instance.Is(this)) _instance.Reset();
}

void SoundBoard::Play(GameSound sound) {
    SoundBoard* board = _instance.Get();
    const int index = static_cast<int>(sound);
    if (!board || index < 0 || index >= kCount || !Tessel::AudioStreamManager::Instance()) return;
    if (const auto& clip = board->Clip(sound)) Tessel::AudioStream::Play(clip);
}

}  // namespace Game
