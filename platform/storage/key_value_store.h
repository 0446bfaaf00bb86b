// KeyValueStore: saved integers, floats and texts by key, the interface every store implements.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// Each key holds one typed value; the last write decides its type. An absent key reads as the
// caller's default. A key read as another type than it holds (an edited save, an old one) is read as
// what it plainly is, a number clamped to the asked type's range (the text '484' is 484 for an
// integer, 2^32 + 484 is 2147483647), or else as the default, and the first such read of each key
// logs one warning naming it.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) { return ReadInt(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) { return ReadFloat(key, defaultValue); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return ReadString(key, defaultValue);
    }
    void SetInt(std::string_view key, int32_t value) { WriteInt(key, value); }
    void SetFloat(std::string_view key, float value) { WriteFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) { WriteString(key, value); }

    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // A safe point (level end, pause, quit): whatever is pending reaches the main file.
    virtual void Checkpoint() = 0;
    // Groups the changes up to CommitBatch into one commit, so that a process ended between them
    // leaves none of them saved. A store that keeps nothing past the process has nothing to group.
    // Callers go through Prefs::Transaction, which nests.
    virtual bool BeginBatch() { return true; }
    virtual bool CommitBatch() { return true; }
    // Where the values live, for logs and diagnostics ("SQLite file ...", "memory only").
    virtual std::string Description() const = 0;

protected:
    virtual int32_t ReadInt(std::string_view key, int32_t defaultValue) = 0;
    virtual float ReadFloat(std::string_view key, float defaultValue) = 0;
    virtual std::string ReadString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void WriteInt(std::string_view key, int32_t value) = 0;
    virtual void WriteFloat(std::string_view key, float value) = 0;
    virtual void WriteString(std::string_view key, std::string_view value) = 0;
};

}  // namespace Platform
