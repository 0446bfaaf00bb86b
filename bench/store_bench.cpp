// store_set and store_get: the SQLite store's write-through set and its get, each against a raw
// prepared SQLite statement on a file with the same settings.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/sqlite_store.h"

namespace {

// Times an integer set and get through the store beside the same work done directly on prepared
// SQLite statements. Each benchmark function makes its own folder, opens one database there and
// fills all 64 keys before its timed loop, so the loop overwrites or reads rows that exist. The
// folder is declared before the database and so is destroyed after it: the connection is gone
// before its files are removed.
constexpr int kKeys = 64;

// A folder of its own, removed afterwards: in memory (/dev/shm) where the system has it, so both sides
// measure the store's layer over SQLite rather than the disk's mood on a busy machine; else under the
// temporary directory.
std::filesystem::path BenchRoot() {
    std::error_code error;
    // The error_code overload turns a missing /dev/shm into false instead of an exception. A
    // folder can exist and still refuse writes, hence the second test.
    if (std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

struct BenchFolder {
    std::filesystem::path path;
    explicit BenchFolder(const char* name) {
        path = BenchRoot() / ("snowfight-bench-" + std::to_string(::getpid()) + "-" + name);
        // Process ids come round again, so a killed run may have left a folder of this name; old
        // rows must not be found in it.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~BenchFolder() {
        // A throw from a destructor would end the program, so a failed removal is let pass.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::array<std::string, kKeys>& Keys() {
    // Built on the first call and kept, so the timed loops index ready strings and do not measure
    // their concatenation.
    static const std::array<std::string, kKeys> keys = [] {
        std::array<std::string, kKeys> k;
        for (int i = 0; i < kKeys; ++i) k[i] = "BenchKey" + std::to_string(i);
        return k;
    }();
    return keys;
}

// The baseline: what the store does, written straight against SQLite with nothing around it.
class RawSqlite {
public:
    explicit RawSqlite(const std::filesystem::path& file) {
        Check(sqlite3_open_v2(file.c_str(), &_db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr));
        sqlite3_busy_timeout(_db, Platform::SqliteStore::kBusyTimeoutMs);
        // In WAL mode with synchronous=NORMAL a commit does not wait for a disk sync. The value
        // column has no type, so an integer is stored as bound, which GetInt checks for.
        Check(sqlite3_exec(
            _db,
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
            "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
            nullptr, nullptr, nullptr));
        Check(sqlite3_prepare_v3(_db,
                                 "INSERT INTO entries(key, value) VALUES(?1, ?2) "
                                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                 -1, SQLITE_PREPARE_PERSISTENT, &_upsert, nullptr));
        Check(sqlite3_prepare_v3(_db, "SELECT value FROM entries WHERE key = ?1", -1,
                                 SQLITE_PREPARE_PERSISTENT, &_select, nullptr));
    }
    ~RawSqlite() {
        // Statements go first: sqlite3_close refuses a connection that still has unfinalized ones.
        sqlite3_finalize(_upsert);
        sqlite3_finalize(_select);
        sqlite3_close(_db);
    }

    void SetInt(const std::string& key, int value) {
        // SQLITE_STATIC makes no copy, so `key` must outlive the step; the next call binds again
        // before it steps.
        sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int64(_upsert, 2, value);
        if (sqlite3_step(_upsert) != SQLITE_DONE) std::abort();
        // A stepped statement must be reset before it takes new bindings.
        sqlite3_reset(_upsert);
    }
    int GetInt(const std::string& key) {
        sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int value = 0;
        // A missing key or a value that is no integer reads as 0.
        if (sqlite3_step(_select) == SQLITE_ROW && sqlite3_column_type(_select, 0) == SQLITE_INTEGER)
            value = static_cast<int>(sqlite3_column_int64(_select, 0));
        sqlite3_reset(_select);
        return value;
    }

private:
    void Check(int rc) {
        if (rc == SQLITE_OK) return;
        std::fprintf(stderr, "bench: sqlite: %s\n", sqlite3_errstr(rc));
        std::abort();
    }
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _select = nullptr;
};

std::unique_ptr<Platform::SqliteStore> OpenOurs(const BenchFolder& folder) {
    auto store = Platform::SqliteStore::Open(folder.path / "ours.db");
    if (!store) std::abort();
    for (int i = 0; i < kKeys; ++i) store->SetInt(Keys()[i], i);
    return store;
}

void StoreSetOurs(benchmark::State& state) {
    BenchFolder folder("set-ours");
    auto store = OpenOurs(folder);
    int i = 0;
    for (auto _ : state) {
        // The first 64 sets repeat the values OpenOurs stored; after that the values differ, as
        // when i = 64 puts 64 over the 0 of BenchKey0.
        store->SetInt(Keys()[i % kKeys], i);
        ++i;
    }
}

void StoreSetBaseline(benchmark::State& state) {
    BenchFolder folder("set-baseline");
    RawSqlite raw(folder.path / "raw.db");
    for (int i = 0; i < kKeys; ++i) raw.SetInt(Keys()[i], i);
    int i = 0;
    for (auto _ : state) {
        raw.SetInt(Keys()[i % kKeys], i);
        ++i;
    }
}

void StoreGetOurs(benchmark::State& state) {
    BenchFolder folder("get-ours");
    auto store = OpenOurs(folder);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(Keys()[i++ % kKeys]));
}

void StoreGetBaseline(benchmark::State& state) {
    BenchFolder folder("get-baseline");
    RawSqlite raw(folder.path / "raw.db");
    for (int i = 0; i < kKeys; ++i) raw.SetInt(Keys()[i], i);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(raw.GetInt(Keys()[i++ % kKeys]));
}

}  // namespace

// PairTable matches the two sides by the text before "/ours" and "/baseline", so both names must
// agree up to there.
BENCHMARK(StoreSetOurs)->Name("store_set/ours");
BENCHMARK(StoreSetBaseline)->Name("store_set/baseline");
BENCHMARK(StoreGetOurs)->Name("store_get/ours");
BENCHMARK(StoreGetBaseline)->Name("store_get/baseline");
