// The engine's short sound effects made in code (throw, hit, pop, coin, click), for its demo and tests.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"

namespace Platform::SoundEffects {

// Each call synthesises a fresh mono clip; the same call always gives the same samples.
std::shared_ptr<AudioClip> Throw();  // a short falling whoosh
std::shared_ptr<AudioClip> Hit();    // a dull thud with a crunch of snow
std::shared_ptr<AudioClip> Pop();    // a quick rising blip
std::shared_ptr<AudioClip> Coin();   // two bright notes
std::shared_ptr<AudioClip> Click();  // a very short tick for buttons

}  // namespace Platform::SoundEffects
