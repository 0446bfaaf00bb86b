// The browser's sound output: the voices are mixed by the sound worklet on the page's audio thread;
// clips are converted to its format once and posted to it, and commands follow them.
#pragma once

#include <memory>

#include "platform/audio/audio_backend.h"

namespace Platform {

std::unique_ptr<AudioBackend> CreateWebAudioBackend();

}  // namespace Platform
