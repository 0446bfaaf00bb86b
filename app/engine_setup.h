// Adds the engine systems the program runs with, in the order the frame wants them.
#pragma once

namespace Platform {
class Engine;
}

namespace App {

// Pointer, UI, physics, sound, tweens, animation and the renderer (null backend: the window swaps in
// GL when it opens). Headless programs get the null sound backend. The screen is `screenWidth` x
// `screenHeight` pixels from the start (the headless screen, and the window's until it opens), so
// what is made before the first frame already knows its shape.
void AddSystems(Platform::Engine& engine, bool headless, int screenWidth, int screenHeight);

}  // namespace App
