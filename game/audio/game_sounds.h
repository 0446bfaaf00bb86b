// The game's sound effects, made in code: short, soft-edged and never clipping. Each call makes the
// same samples every time, on any thread; keep the clip made of them rather than making it per play.
#pragma once

#include "platform/audio/audio_clip.h"

namespace Game::GameSounds {

Platform::PcmSound ThrowWhoosh();
Platform::PcmSound HitThump();
Platform::PcmSound SnowPuff();
Platform::PcmSound WallBreak();
Platform::PcmSound CoinDing();
Platform::PcmSound KeyJingle();
Platform::PcmSound UiClick();
Platform::PcmSound WinFanfare();
Platform::PcmSound LoseSting();
Platform::PcmSound TapToStartChime();

}  // namespace Game::GameSounds
