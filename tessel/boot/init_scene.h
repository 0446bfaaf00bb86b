// The init scene: one node holding the Initializer, the first scene the program loads.
#pragma once

#include <filesystem>

namespace Platform {
class Engine;
}

namespace Tessel {

// Registers the framework's asset types and the "InitScene" scene definition. `dataFolder` is where
// the local analytics back-end and event log write (empty: the platform's default data folder).
// Start the boot with engine.LoadScene("InitScene").
void RegisterInitScene(Platform::Engine& engine, const std::filesystem::path& dataFolder = {});

}  // namespace Tessel
