// PendingWritesStore: the SQLite save, with the writes it refused (a full disk) kept in memory until
// a checkpoint can write them.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/key_value_store.h"
#include "platform/storage/sqlite_store.h"
#include "platform/storage/value_reading.h"

namespace Platform {

// Writes go to the file while it takes them. The first one it refuses is warned about (once for the
// life of the store), kept in memory with every write after it, and read back from there, so what the game
// reads never goes back; each checkpoint tries to write them all in one transaction, in the order of the
// keys, and from the moment they land the file takes writes again. Keeping the later writes too means the
// file only ever holds the writes up to some moment, never a later one without an earlier.
class PendingWritesStore final : public KeyValueStore {
public:
    // Opens the file for writing; nullptr while that cannot be done.
    using Reopen = std::function<std::unique_ptr<SqliteStore>()>;

    // `file` is the save, open for writing, or, when it could not be (a full disk), open for reading
    // only or absent (nullptr): `reopen` is then tried at each checkpoint, and the writes kept so far
    // land in what it opens. `warned` when the caller has already said that writes are kept.
    explicit PendingWritesStore(std::unique_ptr<SqliteStore> file, Reopen reopen = {}, bool warned = false);
    // A last try; what still cannot be written is named in one error.
    ~PendingWritesStore() override;
    PendingWritesStore(const PendingWritesStore&) = delete;
    PendingWritesStore& operator=(const PendingWritesStore&) = delete;

    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Checkpoint() override;
    // A batch goes to the file as one transaction while the file takes writes; its changes are kept
    // until it commits, so a commit the disk refuses keeps them in memory like any refused write.
    // While writes wait in memory a batch needs nothing: they land together at a checkpoint.
    bool BeginBatch() override;
    bool CommitBatch() override;
    std::string Description() const override;

protected:
    int32_t ReadInt(std::string_view key, int32_t defaultValue) override;
    float ReadFloat(std::string_view key, float defaultValue) override;
    std::string ReadString(std::string_view key, std::string_view defaultValue) override;
    void WriteInt(std::string_view key, int32_t value) override;
    void WriteFloat(std::string_view key, float value) override;
    void WriteString(std::string_view key, std::string_view value) override;

private:
    // A kept change: the value written, or nullopt for a deletion.
    using Change = std::optional<TypedValue>;

    // How many keys wait to be written (a change or a deletion each), and whether a DeleteAll waits.
    size_t PendingCount() const { return _pending.size() + (_clearFirst ? 1 : 0); }
    bool Writable() const { return _file && !_file->IsReadOnly(); }
    // Whether a write goes to the file now: it can be written, and nothing waits before it.
    bool Direct() const { return Writable() && _pending.empty() && !_clearFirst; }
    const Change* Pending(std::string_view key) const;
    // Whether the file's values lie beneath the kept ones (not cleared, not absent).
    bool FileBeneath() const { return _file && !_clearFirst; }
    // Writes `change` through `attempt` if it may go to the file, else (or when refused) keeps it.
    template <class Attempt>
    void Write(std::string_view key, Attempt attempt, Change change);
    void Keep(std::string_view key, Change change);
    void KeepBatch();
    void Refused(const std::string& why);
    bool Land();
    std::string FileName() const;

    std::unique_ptr<SqliteStore> _file;
    Reopen _reopen;
    std::map<std::string, Change, std::less<>> _pending;
    // The changes of the file's open batch, in order: what a refused commit must not lose.
    std::vector<std::pair<std::string, Change>> _batch;
    bool _inFileBatch = false;
    bool _batchCleared = false;  // the open batch deleted every key
    bool _clearFirst = false;    // a DeleteAll waits, to be done before the kept changes
    // A disk that is nearly full refuses a write in every level and takes it at the level's end: it
    // is said once, and the first landing once, for the life of the store.
    bool _warned = false;
    bool _landedOnce = false;
    MisreadWarnings _misread;
};

}  // namespace Platform
