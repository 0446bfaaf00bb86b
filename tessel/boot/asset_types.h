// The framework's JSON asset types, registered with the engine's resources before anything loads them.
#pragma once

namespace Tessel {

// Idempotent and process-wide.
void RegisterAssetTypes();

}  // namespace Tessel
