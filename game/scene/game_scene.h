// The game scene: registered as "Game" for the boot to load, built over a few frames.
#pragma once

namespace Platform {
class Engine;
}

namespace Game {

// Registers the game's asset types and the "Game" scene. Call it before the init scene loads (the
// boot reads every settings asset at the resources folder's root).
void RegisterGameScene(Platform::Engine& engine);

}  // namespace Game
