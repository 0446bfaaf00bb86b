// SoundBoard: the scene's clips, each played on a pooled framework stream.
#include "game/match/sound_board.h"

#include "tessel/audio/audio_stream.h"
#include "tessel/audio/audio_stream_manager.h"

namespace Game {

Platform::Ref<SoundBoard> SoundBoard::_instance;

void SoundBoard::Awake() {
    _instance = Platform::Ref<SoundBoard>(this);
}

void SoundBoard::OnDestroy() {
    if (_instance.Is(this)) _instance.Reset();
}

void SoundBoard::Play(GameSound sound) {
    const SoundBoard* board = _instance.Get();
    const int index = static_cast<int>(sound);
    if (!board || index < 0 || index >= kCount || !Tessel::AudioStreamManager::Instance()) return;
    const auto& clip = board->clips[static_cast<size_t>(index)];
    if (clip) Tessel::AudioStream::Play(clip);
}

}  // namespace Game
