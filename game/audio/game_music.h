// The game's music, made in code: one looping tune for each setting of the field, a minute or more
// before it repeats. Each call makes the same samples every time, on any thread; it takes a good part
// of a second, so make it on a thread of its own and keep the clip.
#pragma once

#include "platform/audio/audio_clip.h"

namespace Game::GameMusic {

// Bright and bouncy, for the snow.
Platform::PcmSound SnowTune();
// Driving and minor, for the dark rocks.
Platform::PcmSound SharpRocksTune();
// Cool, ringing and slow, for the ice.
Platform::PcmSound CrystalsTune();
// Old and modal over a drone, for the standing stones.
Platform::PcmSound StoneHengeTune();
// Warm and rolling, for the boulders.
Platform::PcmSound RoundRocksTune();

}  // namespace Game::GameMusic
