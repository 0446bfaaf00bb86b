// The game's sound effects, made in code: short, soft-edged and never clipping. Each call makes a
// fresh clip with the same samples every time; keep the clip rather than making it per play.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"

namespace Game::GameSounds {

std::shared_ptr<Platform::AudioClip> ThrowWhoosh();
std::shared_ptr<Platform::AudioClip> HitThump();
std::shared_ptr<Platform::AudioClip> SnowPuff();
std::shared_ptr<Platform::AudioClip> WallBreak();
std::shared_ptr<Platform::AudioClip> CoinDing();
std::shared_ptr<Platform::AudioClip> KeyJingle();
std::shared_ptr<Platform::AudioClip> UiClick();
std::shared_ptr<Platform::AudioClip> WinFanfare();
std::shared_ptr<Platform::AudioClip> LoseSting();
std::shared_ptr<Platform::AudioClip> TapToStartChime();

}  // namespace Game::GameSounds
