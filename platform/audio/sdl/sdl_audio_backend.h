// The SDL sound output: an audio device whose callback mixes the voices; a clip is converted to the
// device's format on its first play.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace Platform {

// Opens the sound device, falling back to SDL's dummy driver where there is no sound card. Nullptr,
// with the reason in `error`, when not even that opens.
std::unique_ptr<AudioBackend> CreateSdlAudioBackend(std::string* error = nullptr);

// The SDL output, or, with a warning that the game plays silently, the null one.
std::unique_ptr<AudioBackend> OpenSoundOutput();

}  // namespace Platform
