// Opening the store the game runs on, with the in-memory fallback.
#include "platform/storage/open_store.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/sqlite_store.h"

namespace Platform {
namespace {

std::unique_ptr<KeyValueStore> InMemory(const std::filesystem::path& dataDir, const std::string& why) {
    Log::Warning("Saved data: cannot write the data folder '" + dataDir.string() + "' (" + why +
                 "); values are kept in memory only and will be lost at exit");
    return std::make_unique<MemoryStore>();
}

}  // namespace

std::unique_ptr<KeyValueStore> OpenStore(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return InMemory(dataDir, "no data folder is known");
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) return InMemory(dataDir, error.message());
    if (!std::filesystem::is_directory(dataDir, error)) return InMemory(dataDir, "not a folder");

    std::string why;
    if (auto store = SqliteStore::Open(dataDir / kStoreFileName, &why)) return store;
    return InMemory(dataDir, why);
}

std::filesystem::path DefaultDataFolder() {
    // Relative values are to be ignored, as the XDG base directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "snowfight";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "snowfight";
    return {};
}

}  // namespace Platform
