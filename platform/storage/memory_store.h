// MemoryStore: a KeyValueStore that lives in memory only, for tests and when no folder can be written.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/storage/key_value_store.h"
#include "platform/storage/value_reading.h"

namespace Platform {

class MemoryStore final : public KeyValueStore {
public:
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Checkpoint() override {}
    std::string Description() const override { return "memory only (not saved)"; }

protected:
    int32_t ReadInt(std::string_view key, int32_t defaultValue) override;
    float ReadFloat(std::string_view key, float defaultValue) override;
    std::string ReadString(std::string_view key, std::string_view defaultValue) override;
    void WriteInt(std::string_view key, int32_t value) override;
    void WriteFloat(std::string_view key, float value) override;
    void WriteString(std::string_view key, std::string_view value) override;

private:
    const TypedValue* Find(std::string_view key) const;
    void Write(std::string_view key, TypedValue value);
    // std::less<> lets lookups take a string_view without building a string.
    std::map<std::string, TypedValue, std::less<>> _values;
    // A value held as another type than asked is read as what it plainly is, and said once.
    MisreadWarnings _misread;
};

}  // namespace Platform
