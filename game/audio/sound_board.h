// SoundBoard: the game's sound effects, played through the framework's audio streams so that the
// volume and mute layers apply to every one of them.
#pragma once

#include <array>
#include <future>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace Game {

enum class GameSound { Throw, Hit, SnowPuff, Break, Coin, Key, Win, Lose, Tap, Click, Count };

class SoundBoard : public Platform::Component {
public:
    static constexpr int kCount = static_cast<int>(GameSound::Count);

    using SoundMaker = Platform::PcmSound (*)();

    // Set in the scene, by GameSound value: how each sound's samples are made; a missing maker plays
    // nothing. The samples are made on threads of their own from the board's first frame (where the
    // program has no threads, when the clip is needed); a clip is made of them when first played, or
    // in a spare frame once the level stands on the field (one a frame).
    std::array<SoundMaker, kCount> makers{};

    // How a sound on the field is placed: its x across the field (-4 .. 4) pans it, up to kWidestPan
    // at a side wall; at the far end (z = 18) it is kFarGain as loud as at the near edge.
    static constexpr float kWidestPan = 0.8f;
    static constexpr float kFarGain = 0.7f;
    static float PanAt(const Platform::Vector3& where);
    static float GainAt(const Platform::Vector3& where);

    // Plays through the game scene's sound board; nothing without one or without the audio service.
    static void Play(GameSound sound);
    // The same, heard from where it happens on the field.
    static void Play(GameSound sound, const Platform::Vector3& where);
    // The sound's clip, made now if it was not yet; null without a maker.
    const std::shared_ptr<Platform::AudioClip>& Clip(GameSound sound);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartMakingSamples();
    static void Play(GameSound sound, float pan, float gain);

    static Platform::Ref<SoundBoard> _instance;
    std::array<std::future<Platform::PcmSound>, kCount> _samples;
    bool _samplesStarted = false;
    std::array<std::shared_ptr<Platform::AudioClip>, kCount> _clips{};
    int _nextToMake = 0;
};

}  // namespace Game
