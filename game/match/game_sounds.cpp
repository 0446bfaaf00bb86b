// GameSounds: the scene's sound board, played through pooled framework streams.
#include "game/match/game_sounds.h"

#include "tessel/audio/audio_stream.h"
#include "tessel/audio/audio_stream_manager.h"

namespace Game {

// Keeps the scene's current board in one static reference, so callers can play a clip by its enum
// value without holding the board themselves.
Platform::Ref<GameSounds> GameSounds::_instance;

void GameSounds::Awake() {
    _instance = Platform::Ref<GameSounds>(this);
}

void GameSounds::OnDestroy() {
    // A board that woke later may already hold the slot, so only the current holder clears it.
    if (_instance.Is(this)) _instance.Reset();
}

void GameSounds::Play(GameSound sound) {
    const GameSounds* board = _instance.Get();
    const int index = static_cast<int>(sound);
    if (!board || index < 0 || index >= kCount || !Tessel::AudioStreamManager::Instance()) return;
    const auto& clip = board->clips[static_cast<size_t>(index)];
    if (clip) Tessel::AudioStream::Play(clip);
}

}  // namespace Game
