// Opening the store the game runs on: the SQLite file in the data folder, or memory when it cannot be
// written.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/storage/key_value_store.h"

namespace Platform {

inline constexpr const char* kStoreFileName = "snowfight.db";

// Creates `dataDir` if needed and opens "<dataDir>/snowfight.db". A folder that cannot be created
// or written gives a MemoryStore, with a warning naming the folder.
std::unique_ptr<KeyValueStore> OpenStore(const std::filesystem::path& dataDir);

// "$XDG_DATA_HOME/snowfight", else "$HOME/.local/share/snowfight"; empty when neither is set.
std::filesystem::path DefaultDataFolder();

}  // namespace Platform
