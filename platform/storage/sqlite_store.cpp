// SqliteStore: prepared statements on one SQLite connection; every get and set is a statement.
#include "platform/storage/sqlite_store.h"

#include <sqlite3.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include <string>

#include "platform/engine/log.h"
#include "platform/storage/quarantine.h"

namespace Platform {
namespace {

// In a browser the file lives in memory: the page copies the data folder to IndexedDB, where it
// survives a reload, when asked here (persistData is the page's; elsewhere nothing to do).
void KeepDataFolder() {
#if defined(__EMSCRIPTEN__)
    EM_ASM({
        if (Module["persistData"]) Module["persistData"]();
    });
#endif
}

// After a change the page copies the folder too (the changes made while a copy runs go into one
// more): a closed tab keeps what was written since the last checkpoint.
void NoteChange() {
#if defined(__EMSCRIPTEN__)
    EM_ASM({
        if (Module["dataChanged"]) Module["dataChanged"]();
    });
#endif
}

// The value column has no declared type, so each value keeps the storage class it was bound with:
// that class is the key's type.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM entries WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO entries(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM entries";

bool IsDamaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL instead of "".
const char* TextOf(std::string_view text) {
    return text.data() ? text.data() : "";
}

std::string Quoted(const std::filesystem::path& path) {
    std::string text;
    text.reserve(path.native().size() + 2);
    text.append(1, '\'').append(path.native()).append(1, '\'');
    return text;
}

// Runs one statement to completion and hands back the first column of its first row, if any.
int RunPragma(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && firstValue) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Resets a statement when the read that used it is over.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() { sqlite3_reset(statement); }
};

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path path) : _path(std::move(path)) {}

SqliteStore::~SqliteStore() {
    if (_inBatch) CommitBatch();
    Disconnect();
    KeepDataFolder();  // the closed file, its log folded in, is the one to keep
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, std::string* failure) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(file));
    std::string why;
    OpenResult result = store->Connect(why);
    if (result == OpenResult::NotADatabase) {
        store->Disconnect();
        const auto aside = MoveAside(file);
        if (!aside) {
            why = Quoted(file) + " is damaged (" + why + ") and could not be moved aside";
            Log::Error("Saved data: " + why);
            if (failure) *failure = why;
            return nullptr;
        }
        Log::Error("Saved data: " + Quoted(file) + " is not a readable database (" + why + "); kept it as " +
                   Quoted(*aside) + " and started a fresh one");
        result = store->Connect(why);
    }
    if (result != OpenResult::Ok) {
        if (failure) *failure = why;
        return nullptr;
    }
    return store;
}

SqliteStore::OpenResult SqliteStore::Connect(std::string& failure) {
    int rc = sqlite3_open_v2(_path.c_str(), &_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code) {
        failure = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        const OpenResult result = IsDamaged(code) ? OpenResult::NotADatabase : OpenResult::Failed;
        Disconnect();
        return result;
    };
    if (rc != SQLITE_OK) return fail(rc);
    if (sqlite3_db_readonly(_db, "main") == 1) {
        Disconnect();
        failure = "the file can only be read";
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);

    std::string mode;
    if ((rc = RunPragma(_db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal")
        Log::Warning("Saved data: '" + _path.string() + "' runs in journal mode " + mode + ", not WAL");
    if ((rc = RunPragma(_db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    if ((rc = RunPragma(_db, kSchema)) != SQLITE_OK) return fail(rc);
    // A valid header over damaged pages only shows when the pages are read; the file is small, so
    // looking at all of it once at start-up is cheap.
    std::string check;
    if ((rc = RunPragma(_db, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        failure = "integrity check: " + check;
        Disconnect();
        return OpenResult::NotADatabase;
    }

    const struct {
        const char* sql;
        sqlite3_stmt** statement;
    } statements[] = {{kSelect, &_select},       {kUpsert, &_upsert},          {kDelete, &_delete},
                      {kDeleteAll, &_deleteAll}, {"BEGIN IMMEDIATE", &_begin}, {"COMMIT", &_commit}};
    for (const auto& s : statements) {
        rc = sqlite3_prepare_v3(_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return OpenResult::Ok;
}

void SqliteStore::Disconnect() {
    for (sqlite3_stmt** s : {&_select, &_upsert, &_delete, &_deleteAll, &_begin, &_commit}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

std::string SqliteStore::Description() const {
    return "SQLite file " + _path.string();
}

void SqliteStore::ReportError(const char* what, std::string_view key) const {
    const std::string subject = key.empty() ? std::string() : " '" + std::string(key) + "'";
    Log::Error("Saved data: " + std::string(what) + subject + " in '" + _path.string() +
               "' failed: " + sqlite3_errmsg(_db));
}

sqlite3_stmt* SqliteStore::SelectValue(std::string_view key) {
    sqlite3_bind_text(_select, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) return _select;
    if (rc != SQLITE_DONE) ReportError("reading", key);
    return nullptr;
}

int32_t SqliteStore::ReadInt(std::string_view key, int32_t defaultValue) {
    ResetOnExit reset{_select};
    sqlite3_stmt* row = SelectValue(key);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_INTEGER) return defaultValue;
    return static_cast<int32_t>(sqlite3_column_int64(row, 0));
}

float SqliteStore::ReadFloat(std::string_view key, float defaultValue) {
    ResetOnExit reset{_select};
    sqlite3_stmt* row = SelectValue(key);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_FLOAT) return defaultValue;
    return static_cast<float>(sqlite3_column_double(row, 0));
}

std::string SqliteStore::ReadString(std::string_view key, std::string_view defaultValue) {
    ResetOnExit reset{_select};
    sqlite3_stmt* row = SelectValue(key);
    if (!row || sqlite3_column_type(row, 0) != SQLITE_TEXT) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
}

bool SqliteStore::FinishWrite(const char* what, std::string_view key) {
    const int rc = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    if (rc == SQLITE_DONE) {
        NoteChange();
        return true;
    }
    ReportError(what, key);
    return false;
}

void SqliteStore::WriteInt(std::string_view key, int32_t value) {
    sqlite3_bind_text(_upsert, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int64(_upsert, 2, value);
    FinishWrite("writing", key);
}

void SqliteStore::WriteFloat(std::string_view key, float value) {
    sqlite3_bind_text(_upsert, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_double(_upsert, 2, static_cast<double>(value));
    FinishWrite("writing", key);
}

void SqliteStore::WriteString(std::string_view key, std::string_view value) {
    sqlite3_bind_text(_upsert, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(_upsert, 2, TextOf(value), static_cast<int>(value.size()), SQLITE_STATIC);
    FinishWrite("writing", key);
}

bool SqliteStore::RunWithKey(sqlite3_stmt* statement, std::string_view key, const char* what) {
    if (sqlite3_bind_parameter_count(statement) > 0)
        sqlite3_bind_text(statement, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        NoteChange();
        return true;
    }
    ReportError(what, key);
    return false;
}

bool SqliteStore::HasKey(std::string_view key) {
    ResetOnExit reset{_select};
    return SelectValue(key) != nullptr;
}

void SqliteStore::DeleteKey(std::string_view key) {
    RunWithKey(_delete, key, "deleting");
}

void SqliteStore::DeleteAll() {
    RunWithKey(_deleteAll, "", "deleting every key");
}

void SqliteStore::Checkpoint() {
    // Passive: never waits for another connection, so a pause or quit is not held up.
    const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) ReportError("checkpointing", "");
    KeepDataFolder();
}

bool SqliteStore::BeginBatch() {
    if (_inBatch) return true;
    _inBatch = RunWithKey(_begin, "", "starting a batch");
    return _inBatch;
}

bool SqliteStore::CommitBatch() {
    if (!_inBatch) return true;
    _inBatch = !RunWithKey(_commit, "", "committing a batch");
    return !_inBatch;
}

}  // namespace Platform
