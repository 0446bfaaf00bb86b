// SqliteStore: prepared statements on one SQLite connection; every get and set is a statement.
#include "platform/storage/sqlite_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include <string>
#include <vector>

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

// SQLite's message, and the system's reason where there is one: "disk I/O error" alone does not say
// that the disk is full.
std::string ErrorText(sqlite3* db) {
    std::string text = sqlite3_errmsg(db);
    if (const int error = sqlite3_system_errno(db);
        error != 0 && (sqlite3_errcode(db) & 0xff) == SQLITE_IOERR)
        text.append(": ").append(std::strerror(error));
    return text;
}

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

SqliteStore::Failure FailureOf(int code) {
    switch (code & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return SqliteStore::Failure::ReadOnly;
        case SQLITE_FULL:
        case SQLITE_IOERR:
            return SqliteStore::Failure::CannotWrite;
        default:
            return SqliteStore::Failure::CannotOpen;
    }
}

// Empty when the file (or, before it exists, its folder) and the folder its log goes in can be
// written by this process; else why not. Asked of the system, which knows what root may do.
std::string WhyNotWritable(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder can only be read: " + std::string(std::strerror(errno));
    if (access(file.c_str(), F_OK) == 0 && access(file.c_str(), W_OK) != 0)
        return "the file can only be read: " + std::string(std::strerror(errno));
    return {};
}

// "file:" URI for a read-only open; the characters a URI gives meaning to are escaped.
std::string ReadOnlyUri(const std::filesystem::path& file, const char* parameter) {
    std::string uri = "file:";
    for (const char c : file.native()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + parameter;
}

// The value in the first column of a row, in the storage class SQLite keeps it in.
StoredValue StoredAt(sqlite3_stmt* row) {
    StoredValue stored;
    switch (sqlite3_column_type(row, 0)) {
        case SQLITE_INTEGER:
            stored.kind = StoredValue::Kind::Integer;
            stored.integer = sqlite3_column_int64(row, 0);
            break;
        case SQLITE_FLOAT:
            stored.kind = StoredValue::Kind::Real;
            stored.real = sqlite3_column_double(row, 0);
            break;
        case SQLITE_TEXT: {
            // The pointer first, then its length, as SQLite asks.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
            stored.kind = StoredValue::Kind::Text;
            stored.text = {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0))};
            break;
        }
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 0));
            stored.kind = StoredValue::Kind::Blob;
            stored.text = {bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(row, 0))};
            break;
        }
        default:
            break;
    }
    return stored;
}

// Resets a statement when the read that used it is over.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() { sqlite3_reset(statement); }
};

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path path, bool readOnly)
    : _path(std::move(path)), _readOnly(readOnly) {}

SqliteStore::~SqliteStore() {
    if (_inBatch) CommitBatch();
    Disconnect();
    KeepDataFolder();  // the closed file, its log folded in, is the one to keep
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, OpenError* error) {
    OpenError local;
    OpenError& e = error ? *error : local;
    e = {};
    if (std::string why = WhyNotWritable(file); !why.empty()) {
        e = {Failure::ReadOnly, why};
        return nullptr;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(file, false));
    OpenResult result = store->Connect(e);
    if (result == OpenResult::Damaged) {
        // Moved while the damaged connection is still open, and that connection never checkpoints
        // on close: closing it must not fold or delete a log that may hold the only copy of rows.
        const auto aside = MoveAside(file);
        store->Disconnect();
        if (!aside) {
            e = {Failure::Damaged, Quoted(file) + " is not a readable database (" + e.reason +
                                       ") and could not be moved aside"};
            return nullptr;
        }
        Log::Error("Saved data: " + Quoted(file) + " is not a readable database (" + e.reason +
                   "); kept it as " + Quoted(*aside) + " and started a fresh one");
        e = {};
        result = store->Connect(e);
    }
    if (result != OpenResult::Ok) {
        if (e.failure == Failure::None) e.failure = Failure::CannotOpen;
        return nullptr;
    }
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::OpenReadOnly(const std::filesystem::path& file, OpenError* error) {
    OpenError local;
    OpenError& e = error ? *error : local;
    e = {};
    std::unique_ptr<SqliteStore> store(new SqliteStore(file, true));
    if (store->Connect(e) != OpenResult::Ok) {
        store->Disconnect();
        if (e.failure == Failure::None) e.failure = Failure::CannotOpen;
        return nullptr;
    }
    return store;
}

SqliteStore::OpenResult SqliteStore::Connect(OpenError& error) {
    // A read-only folder, or a full disk, cannot take the shared-memory file a WAL reader needs: then
    // the file is read as it stands, without its log.
    const std::string uris[] = {ReadOnlyUri(_path, "mode=ro"), ReadOnlyUri(_path, "immutable=1")};
    const int attempts = _readOnly ? 2 : 1;
    OpenResult result = OpenResult::Failed;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        Disconnect();
        const int flags = _readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX
                                    : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        const int rc =
            sqlite3_open_v2(_readOnly ? uris[attempt].c_str() : _path.c_str(), &_db, flags, nullptr);
        if (rc != SQLITE_OK) {
            error = {FailureOf(rc), _db ? ErrorText(_db) : std::string(sqlite3_errstr(rc))};
            Disconnect();
            return OpenResult::Failed;
        }
        sqlite3_extended_result_codes(_db, 1);
        sqlite3_busy_timeout(_db, kBusyTimeoutMs);
        // Until the file is known to be sound, closing this connection leaves its log alone.
        sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (!_readOnly && sqlite3_db_readonly(_db, "main") == 1) {
            error = {Failure::ReadOnly, "the file can only be read"};
            Disconnect();
            return OpenResult::Failed;
        }
        result = Check(error);
        if (result != OpenResult::Failed ||
            (error.failure != Failure::ReadOnly && error.failure != Failure::CannotWrite))
            break;
    }
    if (result == OpenResult::Damaged) return result;  // still connected: the caller moves it aside first
    if (result == OpenResult::Ok) result = Prepare(error);
    if (result != OpenResult::Ok) {
        Disconnect();
        return OpenResult::Failed;
    }
    if (!_readOnly) sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

SqliteStore::OpenResult SqliteStore::Check(OpenError& error) {
    // Reading the table's columns reads the schema, so a file that is not a database shows here,
    // before anything is written to it.
    sqlite3_stmt* columns = nullptr;
    int rc = sqlite3_prepare_v2(_db, "PRAGMA table_info(entries)", -1, &columns, nullptr);
    std::vector<std::string> names;
    bool keyIsPrimary = false;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(columns)) != SQLITE_ROW) break;
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 1));
        names.emplace_back(name ? name : "");
        if (names.back() == "key" && sqlite3_column_int(columns, 5) == 1) keyIsPrimary = true;
    }
    sqlite3_finalize(columns);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        error = {FailureOf(rc), ErrorText(_db)};
        return IsDamaged(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    const bool ours =
        names.empty() || (names.size() == 2 && names[0] == "key" && names[1] == "value" && keyIsPrimary);
    if (!ours) {
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
        error = {Failure::OtherShape, "its table 'entries' has the columns " + list + ", not key and value"};
        return OpenResult::Failed;
    }
    // A valid header over damaged pages only shows when the pages are read; the file is small, so
    // looking at all of it once at start-up is cheap.
    std::string check;
    if ((rc = RunPragma(_db, "PRAGMA quick_check", &check)) != SQLITE_OK) {
        error = {FailureOf(rc), ErrorText(_db)};
        return IsDamaged(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    if (check != "ok") {
        error = {Failure::CannotOpen, "integrity check: " + check};
        return OpenResult::Damaged;
    }
    return OpenResult::Ok;
}

SqliteStore::OpenResult SqliteStore::Prepare(OpenError& error) {
    auto fail = [&](int rc) {
        error = {FailureOf(rc), ErrorText(_db)};
        return OpenResult::Failed;
    };
    int rc;
    if (!_readOnly) {
        std::string mode;
        if ((rc = RunPragma(_db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
        if (mode != "wal")
            Log::Warning("Saved data: '" + _path.string() + "' runs in journal mode " + mode + ", not WAL");
        if ((rc = RunPragma(_db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
        if ((rc = RunPragma(_db, kSchema)) != SQLITE_OK) return fail(rc);
    }
    const struct {
        const char* sql;
        sqlite3_stmt** statement;
    } statements[] = {{kSelect, &_select},       {kUpsert, &_upsert},          {kDelete, &_delete},
                      {kDeleteAll, &_deleteAll}, {"BEGIN IMMEDIATE", &_begin}, {"COMMIT", &_commit}};
    for (const auto& s : statements) {
        // A read-only file that never had a table still serves reads: every key is absent.
        if (_readOnly && s.statement != &_select) continue;
        rc = sqlite3_prepare_v3(_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
        if (rc != SQLITE_OK && !(_readOnly && (rc & 0xff) == SQLITE_ERROR)) return fail(rc);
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
    return "SQLite file " + _path.string() + (_readOnly ? " (read only)" : "");
}

void SqliteStore::NoteFailure(const char* what, std::string_view key, std::string_view why) {
    const std::string subject = key.empty() ? std::string() : " '" + std::string(key) + "'";
    _lastError = std::string(what) + subject + " in '" + _path.string() + "' failed: ";
    _lastError += why;
}

void SqliteStore::ReportError(const char* what, std::string_view key) {
    NoteFailure(what, key, ErrorText(_db));
    Log::Error("Saved data: " + _lastError);
}

sqlite3_stmt* SqliteStore::SelectValue(std::string_view key) {
    if (!_select) return nullptr;  // a read-only file without the table holds no keys
    sqlite3_bind_text(_select, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) return _select;
    if (rc != SQLITE_DONE) ReportError("reading", key);
    return nullptr;
}

int32_t SqliteStore::ReadInt(std::string_view key, int32_t defaultValue) {
    ResetOnExit reset{_select};
    sqlite3_stmt* row = SelectValue(key);
    if (!row) return defaultValue;
    return _misread.Read(ReadAsInt, StoredAt(row), defaultValue, key, [this] { return Quoted(_path); });
}

float SqliteStore::ReadFloat(std::string_view key, float defaultValue) {
    ResetOnExit reset{_select};
    sqlite3_stmt* row = SelectValue(key);
    if (!row) return defaultValue;
    return _misread.Read(ReadAsFloat, StoredAt(row), defaultValue, key, [this] { return Quoted(_path); });
}

std::string SqliteStore::ReadString(std::string_view key, std::string_view defaultValue) {
    ResetOnExit reset{_select};
    sqlite3_stmt* row = SelectValue(key);
    if (!row) return std::string(defaultValue);
    return _misread.Read(ReadAsString, StoredAt(row), defaultValue, key, [this] { return Quoted(_path); });
}

bool SqliteStore::Step(sqlite3_stmt* statement, std::string_view key, const char* what) {
    if (!statement) {
        NoteFailure(what, key, "the file is open for reading only");
        return false;
    }
    if (statement != _upsert && sqlite3_bind_parameter_count(statement) > 0)
        sqlite3_bind_text(statement, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        NoteChange();
        return true;
    }
    NoteFailure(what, key, ErrorText(_db));
    return false;
}

bool SqliteStore::RunWithKey(sqlite3_stmt* statement, std::string_view key, const char* what) {
    if (Step(statement, key, what)) return true;
    Log::Error("Saved data: " + _lastError);
    return false;
}

bool SqliteStore::TrySetInt(std::string_view key, int32_t value) {
    if (_upsert) {
        sqlite3_bind_text(_upsert, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int64(_upsert, 2, value);
    }
    return Step(_upsert, key, "writing");
}

bool SqliteStore::TrySetFloat(std::string_view key, float value) {
    if (_upsert) {
        sqlite3_bind_text(_upsert, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_double(_upsert, 2, static_cast<double>(value));
    }
    return Step(_upsert, key, "writing");
}

bool SqliteStore::TrySetString(std::string_view key, std::string_view value) {
    if (_upsert) {
        sqlite3_bind_text(_upsert, 1, TextOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(_upsert, 2, TextOf(value), static_cast<int>(value.size()), SQLITE_STATIC);
    }
    return Step(_upsert, key, "writing");
}

bool SqliteStore::TryDeleteKey(std::string_view key) {
    return Step(_delete, key, "deleting");
}

bool SqliteStore::TryDeleteAll() {
    return Step(_deleteAll, "", "deleting every key");
}

void SqliteStore::WriteInt(std::string_view key, int32_t value) {
    if (!TrySetInt(key, value)) Log::Error("Saved data: " + _lastError);
}

void SqliteStore::WriteFloat(std::string_view key, float value) {
    if (!TrySetFloat(key, value)) Log::Error("Saved data: " + _lastError);
}

void SqliteStore::WriteString(std::string_view key, std::string_view value) {
    if (!TrySetString(key, value)) Log::Error("Saved data: " + _lastError);
}

bool SqliteStore::HasKey(std::string_view key) {
    ResetOnExit reset{_select};
    return SelectValue(key) != nullptr;
}

void SqliteStore::DeleteKey(std::string_view key) {
    if (!TryDeleteKey(key)) Log::Error("Saved data: " + _lastError);
}

void SqliteStore::DeleteAll() {
    if (!TryDeleteAll()) Log::Error("Saved data: " + _lastError);
}

bool SqliteStore::TryCheckpoint() {
    if (_readOnly) return true;
    // Passive: never waits for another connection, so a pause or quit is not held up.
    const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    KeepDataFolder();
    if (rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY) return true;
    NoteFailure("checkpointing", "", ErrorText(_db));
    return false;
}

void SqliteStore::Checkpoint() {
    if (!TryCheckpoint()) Log::Error("Saved data: " + _lastError);
}

bool SqliteStore::BeginBatch() {
    if (TryBeginBatch()) return true;
    Log::Error("Saved data: " + _lastError);
    return false;
}

bool SqliteStore::CommitBatch() {
    if (!_inBatch) return true;
    const bool committed = Step(_commit, "", "committing a batch");
    if (!committed) Log::Error("Saved data: " + _lastError);
    // A commit that failed on a full disk or an I/O error may have rolled the batch back already:
    // the next batch then begins afresh instead of writing outside one.
    _inBatch = !committed && sqlite3_get_autocommit(_db) == 0;
    return committed;
}

bool SqliteStore::TryBeginBatch() {
    if (_inBatch) return true;
    _inBatch = Step(_begin, "", "starting a batch");
    return _inBatch;
}

bool SqliteStore::TryCommitBatch() {
    if (!_inBatch) return true;
    _inBatch = false;
    if (Step(_commit, "", "committing a batch")) return true;
    // The caller keeps the batch's changes: whatever SQLite did not roll back itself is ended here.
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqliteStore::TryApplyTogether(const std::function<bool()>& writes) {
    if (_inBatch) return writes();  // inside a caller's batch, which commits them
    if (!Step(_begin, "", "starting a transaction")) return false;
    if (writes() && Step(_commit, "", "committing a transaction")) return true;
    // A full disk may have rolled the transaction back already; otherwise it is ended here, keeping
    // the reason the writes failed.
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace Platform
