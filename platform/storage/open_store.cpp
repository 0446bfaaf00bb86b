// Opening the store the game runs on, with the in-memory fallback.
#include "platform/storage/open_store.h"

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/storage/join.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/overlay_store.h"
#include "platform/storage/pending_writes_store.h"
#include "platform/storage/sqlite_store.h"

namespace Platform {
namespace {

std::unique_ptr<KeyValueStore> InMemory(LogLevel level, const std::string& why) {
    Log::Write(level,
               Join({"Saved data: ", why, "; values are kept in memory only and will be lost at exit"}));
    return std::make_unique<MemoryStore>();
}

std::string Quoted(const std::filesystem::path& path) {
    return Join({"'", path.native(), "'"});
}

// A file of no bytes is, to SQLite, a database with nothing in it, and it is used as one; but a save
// does not become empty by itself (a disk that filled, a copy cut short), so the player is told that
// play starts afresh. A log beside it may still hold rows, which the store then reads.
void SayIfEmpty(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) || std::filesystem::file_size(file, error) != 0 ||
        error)
        return;
    std::filesystem::path log = file;
    log += "-wal";
    const auto logSize = std::filesystem::file_size(log, error);
    if (!error && logSize > 0) return;
    Log::Warning(Join({"Saved data: ", Quoted(file),
                       " is empty (0 bytes): a database with nothing saved in it, so play starts afresh and "
                       "is saved there from now on"}));
}

}  // namespace

std::unique_ptr<KeyValueStore> OpenStore(const std::filesystem::path& dataDir) {
    if (dataDir.empty())
        return InMemory(LogLevel::Warning, "no data folder is known (neither XDG_DATA_HOME nor HOME is set)");
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error)
        return InMemory(LogLevel::Warning, Join({"cannot create the data folder ", Quoted(dataDir), " (",
                                                 error.message(), ")"}));
    if (!std::filesystem::is_directory(dataDir, error))
        return InMemory(LogLevel::Warning, Join({"the data folder ", Quoted(dataDir), " is not a folder"}));

    const std::filesystem::path file = dataDir / kStoreFileName;
    SayIfEmpty(file);
    SqliteStore::OpenError why;
    if (auto store = SqliteStore::Open(file, &why))
        return std::make_unique<PendingWritesStore>(std::move(store));
    switch (why.failure) {
        case SqliteStore::Failure::ReadOnly: {
            if (!std::filesystem::exists(file, error))
                return InMemory(LogLevel::Warning, Join({"cannot write the data folder ", Quoted(dataDir),
                                                         " (", why.reason, ")"}));
            SqliteStore::OpenError readWhy;
            auto saved = SqliteStore::OpenReadOnly(file, &readWhy);
            if (!saved)
                return InMemory(LogLevel::Warning, Join({Quoted(file), " can neither be written (",
                                                         why.reason, ") nor read (", readWhy.reason, ")"}));
            Log::Warning(
                Join({"Saved data: ", Quoted(file), " can only be read (", why.reason,
                      "); its values are used, but changes are kept in memory only and will not be kept"}));
            return std::make_unique<OverlayStore>(std::move(saved));
        }
        case SqliteStore::Failure::OtherShape:
            return InMemory(LogLevel::Error, Join({Quoted(file), " is a database of another shape (",
                                                   why.reason, "); it is left as it is"}));
        case SqliteStore::Failure::Damaged:
            return InMemory(LogLevel::Error, why.reason);
        case SqliteStore::Failure::CannotWrite:
        case SqliteStore::Failure::None:
        case SqliteStore::Failure::CannotOpen:
            break;
    }
    // A full disk, or another reason the file cannot be written for now: a save that can be read is
    // used, and every checkpoint tries again to open it for writing, to write the changes kept so far.
    PendingWritesStore::Reopen reopen = [file] { return SqliteStore::Open(file); };
    const bool saveExists = std::filesystem::exists(file, error);
    SqliteStore::OpenError readWhy;
    if (saveExists) {
        if (auto saved = SqliteStore::OpenReadOnly(file, &readWhy)) {
            Log::Warning(
                Join({"Saved data: ", Quoted(file), " cannot be written now (", why.reason,
                      "); its values are used, and changes are kept in memory and written once it can be"}));
            return std::make_unique<PendingWritesStore>(std::move(saved), std::move(reopen), true);
        }
    } else if (why.failure == SqliteStore::Failure::CannotWrite) {
        Log::Warning(Join({"Saved data: cannot make ", Quoted(file), " now (", why.reason,
                           "); values are kept in memory and written once it can be made"}));
        return std::make_unique<PendingWritesStore>(nullptr, std::move(reopen), true);
    }
    if (saveExists)
        return InMemory(LogLevel::Warning, Join({Quoted(file), " can neither be written (", why.reason,
                                                 ") nor read (", readWhy.reason, ")"}));
    return InMemory(LogLevel::Warning, Join({"cannot open ", Quoted(file), " (", why.reason, ")"}));
}

std::filesystem::path DefaultDataFolder() {
    // Relative values are to be ignored, as the XDG base directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An absolute path starts with a slash, so "data" or an empty value falls through to HOME,
    // while "/srv/data" gives "/srv/data/snowfight".
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "snowfight";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "snowfight";
    // OpenStore answers an empty path with a memory store.
    return {};
}

}  // namespace Platform
