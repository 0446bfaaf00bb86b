// Opening the store the game runs on: the SQLite file in the data folder; a save that can only be read
// served with changes in memory; memory alone when there is no save to use.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/storage/key_value_store.h"

namespace Platform {

inline constexpr const char* kStoreFileName = "snowfight.db";

// Creates `dataDir` if needed and opens "<dataDir>/snowfight.db", logging once what went wrong, if
// anything. Writes the file refuses later (a full disk) are kept in memory and written at a later
// checkpoint (PendingWritesStore). A save that cannot be written now (a full disk: no room for its
// log) is read as it is, with changes kept in memory until a checkpoint can open it for writing. A
// save that can only be read (the file or its folder) is served as it is, with changes kept in memory
// (OverlayStore) and a warning that they will not be kept. A folder that cannot be created or
// written with no save in it, or a database of another shape (left untouched), gives a MemoryStore.
std::unique_ptr<KeyValueStore> OpenStore(const std::filesystem::path& dataDir);

// "$XDG_DATA_HOME/snowfight", else "$HOME/.local/share/snowfight"; empty when neither is set.
std::filesystem::path DefaultDataFolder();

}  // namespace Platform
