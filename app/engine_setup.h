// Adds the engine systems the program runs with, in the order the frame wants them.
#pragma once

#include <memory>

#include "platform/audio/audio_backend.h"

namespace Platform {
class Engine;
}

namespace App {

// The sound output a windowed program plays through (an SDL audio device, in a browser the page's
// sound worklet), or none headless. SDL starts its
// subsystems on one thread at a time: a program that builds its engine beside the opening window
// opens this first, on the thread that opens the window, and hands it to AddSystems.
std::unique_ptr<Platform::AudioBackend> OpenSoundOutput(bool headless);

// Pointer, UI, physics, sound, tweens, animation and the renderer (null backend: the window swaps in
// GL when it opens). Both play through `soundOutput` when given one (a test's recording output);
// without it a headless program gets the null sound backend and a windowed one opens its own. The screen is
// `screenWidth` x `screenHeight` pixels from the start (the headless screen, and the window's until it
// opens), so what is made before the first frame already knows its shape.
void AddSystems(Platform::Engine& engine, bool headless, int screenWidth, int screenHeight,
                std::unique_ptr<Platform::AudioBackend> soundOutput = nullptr);

}  // namespace App
