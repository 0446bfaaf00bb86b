// KillAtWriteStore: a store over a real one that ends the process just before a chosen change reaches
// it, as a kill at that moment would, so that a test can look at what the file kept.
#pragma once

#include <functional>
#include <string>

#include "platform/storage/key_value_store.h"

namespace Testing {

class KillAtWriteStore final : public Platform::KeyValueStore {
public:
    // How a process ended by the store exits.
    static constexpr int kKilledStatus = 86;

    explicit KillAtWriteStore(Platform::KeyValueStore& saved) : _saved(saved) {}

    // From now on counts the changes (each set and delete, and the commit of a batch) and ends the
    // process with kKilledStatus just before change `index` (from 0) reaches the saved store; -1 never.
    void KillAt(int index) {
        _killAt = index;
        _changes = 0;
    }
    int Changes() const { return _changes; }
    // Every batch fails to begin from now on, as when another connection holds the file's write lock
    // past the busy timeout: each change then commits on its own.
    void RefuseBatches() { _refuseBatches = true; }

    bool HasKey(std::string_view key) override { return _saved.HasKey(key); }
    void DeleteKey(std::string_view key) override {
        Change();
        _saved.DeleteKey(key);
    }
    void DeleteAll() override {
        Change();
        _saved.DeleteAll();
    }
    void Checkpoint() override { _saved.Checkpoint(); }
    std::string Description() const override { return _saved.Description(); }
    bool BeginBatch() override { return !_refuseBatches && _saved.BeginBatch(); }
    bool CommitBatch() override {
        Change();
        return _saved.CommitBatch();
    }

protected:
    int32_t ReadInt(std::string_view key, int32_t defaultValue) override {
        return _saved.GetInt(key, defaultValue);
    }
    float ReadFloat(std::string_view key, float defaultValue) override {
        return _saved.GetFloat(key, defaultValue);
    }
    std::string ReadString(std::string_view key, std::string_view defaultValue) override {
        return _saved.GetString(key, defaultValue);
    }
    void WriteInt(std::string_view key, int32_t value) override {
        Change();
        _saved.SetInt(key, value);
    }
    void WriteFloat(std::string_view key, float value) override {
        Change();
        _saved.SetFloat(key, value);
    }
    void WriteString(std::string_view key, std::string_view value) override {
        Change();
        _saved.SetString(key, value);
    }

private:
    void Change();

    Platform::KeyValueStore& _saved;
    int _killAt = -1;
    int _changes = 0;
    bool _refuseBatches = false;
};

// Runs `body` in a forked child and returns how the child ended: the status it exited with (what
// `body` returned, unless something ended it sooner), or 128 + the signal that ended it. The child
// leaves without unwinding or flushing anything, as a killed process does.
int RunInChild(const std::function<int()>& body);

}  // namespace Testing
