// SqliteStore: the KeyValueStore kept in one SQLite file, written through on every set.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/storage/key_value_store.h"
#include "platform/storage/value_reading.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

// One connection, used from one thread at a time. WAL with synchronous=NORMAL keeps a commit cheap
// (no sync per write) while the file can never be left half-written; the busy timeout makes a second
// connection on the same file wait for the first instead of failing.
class SqliteStore final : public KeyValueStore {
public:
    static constexpr int kBusyTimeoutMs = 5000;

    // Why a file could not be opened for writing.
    enum class Failure {
        None,
        ReadOnly,     // the file, or the folder its log would go in, can only be read
        OtherShape,   // a database whose table of entries has other columns; left as it was found
        Damaged,      // not a database, and it could not be moved aside
        CannotWrite,  // the disk is full (or failing): what is there may still be read
        CannotOpen,   // anything else (the reason says what)
    };
    struct OpenError {
        Failure failure = Failure::None;
        std::string reason;
    };

    // Opens or creates the file for reading and writing. A file that is not a database, or a damaged
    // one, is renamed to "<name>.corrupt-<UTC time>" together with its log (kept, never deleted),
    // logged as an error, and a fresh file is started in its place. nullptr when the file cannot be
    // opened for writing; `error` then says why, and nothing has been logged or changed.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, OpenError* error = nullptr);
    // Opens an existing file for reading only; writes fail and are logged. nullptr (with `error`) when
    // it cannot be read.
    static std::unique_ptr<SqliteStore> OpenReadOnly(const std::filesystem::path& file,
                                                     OpenError* error = nullptr);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::filesystem::path& Path() const { return _path; }

    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Checkpoint() override;
    std::string Description() const override;

    // Groups the writes up to CommitBatch into one transaction, holding the file's write lock until
    // then. False (and logged) when the lock could not be had within the busy timeout.
    bool BeginBatch() override;
    bool CommitBatch() override;
    // The same without a word (the reason in LastError); a refused commit is rolled back whole.
    bool TryBeginBatch();
    bool TryCommitBatch();

    // The writes of the interface, answering whether the file took them instead of logging, for a
    // caller that keeps what the file refused (a full disk); LastError() then says what failed.
    bool TrySetInt(std::string_view key, int32_t value);
    bool TrySetFloat(std::string_view key, float value);
    bool TrySetString(std::string_view key, std::string_view value);
    bool TryDeleteKey(std::string_view key);
    bool TryDeleteAll();
    bool TryCheckpoint();
    // Runs `writes` (Try writes, false when one fails) in one transaction: all of them land, or none.
    bool TryApplyTogether(const std::function<bool()>& writes);
    const std::string& LastError() const { return _lastError; }
    bool IsReadOnly() const { return _readOnly; }

protected:
    int32_t ReadInt(std::string_view key, int32_t defaultValue) override;
    float ReadFloat(std::string_view key, float defaultValue) override;
    std::string ReadString(std::string_view key, std::string_view defaultValue) override;
    void WriteInt(std::string_view key, int32_t value) override;
    void WriteFloat(std::string_view key, float value) override;
    void WriteString(std::string_view key, std::string_view value) override;

private:
    enum class OpenResult { Ok, Damaged, Failed };
    SqliteStore(std::filesystem::path path, bool readOnly);
    OpenResult Connect(OpenError& error);
    OpenResult Check(OpenError& error);
    OpenResult Prepare(OpenError& error);
    void Disconnect();
    // Steps a statement whose parameters are bound, or whose only parameter is the key (and resets
    // it); false on an error, kept in _lastError.
    bool Step(sqlite3_stmt* statement, std::string_view key, const char* what);
    // The same, logging the error.
    bool RunWithKey(sqlite3_stmt* statement, std::string_view key, const char* what);
    sqlite3_stmt* SelectValue(std::string_view key);
    void NoteFailure(const char* what, std::string_view key, std::string_view why);
    void ReportError(const char* what, std::string_view key);

    std::filesystem::path _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    MisreadWarnings _misread;
    std::string _lastError;
    bool _inBatch = false;
    bool _readOnly = false;
};

}  // namespace Platform
