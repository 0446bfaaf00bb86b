// SoundBoard: the game's sound effects, played through the framework's audio streams so that the
// volume and mute layers apply to every one of them.
#pragma once

#include <array>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace Platform {
class AudioClip;
}

namespace Game {

enum class GameSound { Throw, Hit, SnowPuff, Break, Coin, Key, Win, Lose, Tap, Click, Count };

class SoundBoard : public Platform::Component {
public:
    static constexpr int kCount = static_cast<int>(GameSound::Count);

    // Set in the scene, by GameSound value; a missing clip plays nothing.
    std::array<std::shared_ptr<Platform::AudioClip>, kCount> clips{};

    // Plays through the game scene's sound board; nothing without one or without the audio service.
    static void Play(GameSound sound);

    void Awake() override;
    void OnDestroy() override;

private:
    static Platform::Ref<SoundBoard> _instance;
};

}  // namespace Game
