// PendingWritesStore: writes through to the file, or kept in key order until a checkpoint lands them.
#include "platform/storage/pending_writes_store.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/engine/log.h"
#include "platform/storage/join.h"

namespace Platform {
namespace {

// Passed to _misread.Read as the place a kept value was read from, where SqliteStore passes its
// quoted path.
const char* KeptInMemory() {
    return "memory (not yet written)";
}

}  // namespace

PendingWritesStore::PendingWritesStore(std::unique_ptr<SqliteStore> file, Reopen reopen, bool warned)
    : _file(std::move(file)), _reopen(std::move(reopen)), _warned(warned) {}

PendingWritesStore::~PendingWritesStore() {
    if (PendingCount() == 0) return;
    Checkpoint();
    // The checkpoint may have landed everything, so the count is taken again before anything is
    // reported lost.
    if (PendingCount() == 0) return;
    std::string keys;
    for (const auto& [key, change] : _pending) keys.append(keys.empty() ? "" : ", ").append(key);
    // PendingCount() counts a waiting DeleteAll as one change, so the list names it too: kept keys
    // a and b plus a DeleteAll give 3 changes and "a, b, (every key deleted)".
    if (_clearFirst) keys.append(keys.empty() ? "" : ", ").append("(every key deleted)");
    Log::Error(Join({"Saved data: ", std::to_string(PendingCount()), " changes could not be written to ",
                     FileName(), " before the end and are lost: ", keys}));
}

std::string PendingWritesStore::FileName() const {
    return _file ? Join({"'", _file->Path().native(), "'"}) : std::string("the save file");
}

std::string PendingWritesStore::Description() const {
    std::string text = _file ? _file->Description() : std::string("SQLite file not yet made");
    if (PendingCount() > 0)
        text += Join({", ", std::to_string(PendingCount()), " changes in memory waiting to be written"});
    return text;
}

// Has three outcomes: nullptr when nothing is kept for the key, a pointer to nullopt when a
// deletion is kept, or a pointer to the kept value. Readers must tell the first two apart: nullptr
// lets them look in the file, a kept deletion forbids it.
const PendingWritesStore::Change* PendingWritesStore::Pending(std::string_view key) const {
    if (_pending.empty()) return nullptr;
    auto it = _pending.find(key);
    return it == _pending.end() ? nullptr : &it->second;
}

void PendingWritesStore::Refused(const std::string& why) {
    // Checkpoint() sets the same flag, so whichever of the two warns first silences the other.
    if (_warned) return;
    _warned = true;
    Log::Warning(Join({"Saved data: ", why,
                       "; this change and the ones after it are kept in memory and written at the next "
                       "checkpoint that can (level end, pause, quit)"}));
}

// Holds one change per key, the latest: writing 1, then 2, then deleting leaves a single nullopt
// to land.
void PendingWritesStore::Keep(std::string_view key, Change change) {
    auto it = _pending.find(key);
    if (it == _pending.end())
        _pending.emplace(std::string(key), std::move(change));
    else
        it->second = std::move(change);
}

template <class Attempt>
void PendingWritesStore::Write(std::string_view key, Attempt attempt, Change change) {
    // Once anything waits, the file is not even tried, since a later write must not reach it
    // before an earlier one. Direct() also guarantees that _file is not null when `attempt` uses
    // it.
    if (Direct()) {
        if (attempt()) {
            // Outside a batch a successful write has committed by itself; inside one it can still
            // be undone by a refused commit, so a copy is held until then.
            if (_inFileBatch) _batch.emplace_back(std::string(key), std::move(change));
            return;
        }
        Refused(_file->LastError());
        // The disk may have rolled the open batch back with this write: its earlier changes are
        // kept too (written again at the checkpoint should the batch still commit).
        KeepBatch();
    }
    // Comes after KeepBatch() so that the newest value wins: if the batch wrote a=1 and a=2 is
    // refused, 1 is kept first and then replaced by 2.
    Keep(key, std::move(change));
}

void PendingWritesStore::KeepBatch() {
    // A change kept since is newer than the batch's own for that key (and than its DeleteAll).
    if (_batchCleared) _clearFirst = true;
    _batchCleared = false;
    for (auto& [key, change] : _batch)
        if (!Pending(key)) Keep(key, std::move(change));
    _batch.clear();
}

bool PendingWritesStore::BeginBatch() {
    // Returns true without opening anything when a batch is already open or writes are being kept;
    // in the second case CommitBatch() finds _inFileBatch false and has nothing to do.
    if (_inFileBatch || !Direct()) return true;
    _inFileBatch = _file->TryBeginBatch();
    if (!_inFileBatch) Log::Error(Join({"Saved data: ", _file->LastError()}));
    return _inFileBatch;
}

bool PendingWritesStore::CommitBatch() {
    if (!_inFileBatch) return true;
    // Cleared before the attempt because the batch is over either way: TryCommitBatch() rolls back
    // whatever a failed commit leaves open.
    _inFileBatch = false;
    if (_file->TryCommitBatch()) {
        _batch.clear();
        _batchCleared = false;
        return true;
    }
    Refused(_file->LastError());
    KeepBatch();
    return false;
}

int32_t PendingWritesStore::ReadInt(std::string_view key, int32_t defaultValue) {
    if (const Change* change = Pending(key)) {
        // A kept deletion answers with the default even if the file still has a row: with 5 in the
        // file and a deletion kept, ReadInt(key, 7) gives 7.
        if (!*change) return defaultValue;
        if (const int32_t* i = std::get_if<int32_t>(&**change)) return *i;
        return _misread.Read(ReadAsInt, AsStored(**change), defaultValue, key, KeptInMemory);
    }
    // While a DeleteAll waits, the file still holds its old rows, so FileBeneath() hides them.
    return FileBeneath() ? _file->GetInt(key, defaultValue) : defaultValue;
}

float PendingWritesStore::ReadFloat(std::string_view key, float defaultValue) {
    if (const Change* change = Pending(key)) {
        if (!*change) return defaultValue;
        if (const float* f = std::get_if<float>(&**change)) return *f;
        return _misread.Read(ReadAsFloat, AsStored(**change), defaultValue, key, KeptInMemory);
    }
    return FileBeneath() ? _file->GetFloat(key, defaultValue) : defaultValue;
}

std::string PendingWritesStore::ReadString(std::string_view key, std::string_view defaultValue) {
    if (const Change* change = Pending(key)) {
        if (!*change) return std::string(defaultValue);
        // A kept value of another type goes through AsStored and ReadAsString, the same reading
        // function SqliteStore applies to its rows.
        if (const std::string* s = std::get_if<std::string>(&**change)) return *s;
        return _misread.Read(ReadAsString, AsStored(**change), defaultValue, key, KeptInMemory);
    }
    return FileBeneath() ? _file->GetString(key, defaultValue) : std::string(defaultValue);
}

void PendingWritesStore::WriteInt(std::string_view key, int32_t value) {
    Write(
        key, [&] { return _file->TrySetInt(key, value); }, TypedValue(value));
}

void PendingWritesStore::WriteFloat(std::string_view key, float value) {
    Write(
        key, [&] { return _file->TrySetFloat(key, value); }, TypedValue(value));
}

void PendingWritesStore::WriteString(std::string_view key, std::string_view value) {
    // The value is copied into a string because the change may outlive the caller's view.
    Write(
        key, [&] { return _file->TrySetString(key, value); }, TypedValue(std::string(value)));
}

bool PendingWritesStore::HasKey(std::string_view key) {
    if (const Change* change = Pending(key)) return change->has_value();
    return FileBeneath() && _file->HasKey(key);
}

void PendingWritesStore::DeleteKey(std::string_view key) {
    Write(
        key, [&] { return _file->TryDeleteKey(key); }, std::nullopt);
}

void PendingWritesStore::DeleteAll() {
    if (Direct()) {
        if (_file->TryDeleteAll()) {
            if (_inFileBatch) {
                // The deletion supersedes the batch's earlier changes; only the mark and the
                // changes that follow need to be held.
                _batch.clear();
                _batchCleared = true;
            }
            return;
        }
        Refused(_file->LastError());
        // Empties _batch, so a later refused commit cannot bring back changes from before this
        // deletion; what it moves into _pending is dropped just below.
        KeepBatch();
    }
    _pending.clear();
    _clearFirst = true;
}

// Needs a writable _file. Replays the kept changes as one unit and forgets them only once that has
// succeeded.
bool PendingWritesStore::Land() {
    const bool landed = _file->TryApplyTogether([this] {
        // Must precede the loop, or it would erase the values just written: DeleteAll followed by
        // a=1 has to leave a=1 in the file.
        if (_clearFirst && !_file->TryDeleteAll()) return false;
        for (const auto& [key, change] : _pending) {
            bool done = false;
            if (!change)
                done = _file->TryDeleteKey(key);
            else if (const int32_t* i = std::get_if<int32_t>(&*change))
                done = _file->TrySetInt(key, *i);
            else if (const float* f = std::get_if<float>(&*change))
                done = _file->TrySetFloat(key, *f);
            else
                done = _file->TrySetString(key, std::get<std::string>(*change));
            // Stopping at the first failure fails the whole attempt, and _pending stays complete
            // for the next try.
            if (!done) return false;
        }
        return true;
    });
    if (!landed) return false;
    if (!_landedOnce)
        Log::Info(Join({"Saved data: the ", std::to_string(PendingCount()),
                        " changes kept in memory are written to ", FileName()}));
    _landedOnce = true;
    // Emptied after the message, which counts the changes. With _clearFirst reset as well,
    // Direct() can be true again and writes go to the file.
    _pending.clear();
    _clearFirst = false;
    return true;
}

void PendingWritesStore::Checkpoint() {
    if (!Writable() && _reopen) {
        // A null result leaves the present _file in place, so a read-only save goes on serving
        // reads.
        if (std::unique_ptr<SqliteStore> reopened = _reopen()) _file = std::move(reopened);
    }
    if (!Writable()) return;
    if (PendingCount() > 0) {
        // Folding the log into the file first lets SQLite write the log again from its start, which
        // may be all the room a nearly full disk has.
        _file->TryCheckpoint();
        if (!Land()) return;  // warned already, when the first write was refused
    }
    // Runs even when nothing was waiting, and folds in the log that direct writes or Land() have
    // just filled.
    if (!_file->TryCheckpoint() && !_warned) {
        _warned = true;
        Log::Warning(Join({"Saved data: ", _file->LastError(),
                           "; what was written is safe in its log, and folded in at a later checkpoint"}));
    }
}

}  // namespace Platform
