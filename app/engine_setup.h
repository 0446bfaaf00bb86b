// Adds the engine systems the program runs with, in the order the frame wants them.
#pragma once

namespace Platform {
class Engine;
}

namespace App {

// Pointer, UI, physics, sound, tweens, animation and the renderer (null backend: the window swaps in
// GL when it opens). Headless programs get the null sound backend.
void AddSystems(Platform::Engine& engine, bool headless);

}  // namespace App
