// OverlayStore: a save that can only be read, served as it is, with the changes kept in memory over it.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/storage/key_value_store.h"
#include "platform/storage/memory_store.h"

namespace Platform {

// Reads see the changes first and the saved values beneath them; nothing reaches the base store, so
// the file is left as it was found.
class OverlayStore final : public KeyValueStore {
public:
    explicit OverlayStore(std::unique_ptr<KeyValueStore> base);

    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Checkpoint() override {}
    std::string Description() const override;

protected:
    int32_t ReadInt(std::string_view key, int32_t defaultValue) override;
    float ReadFloat(std::string_view key, float defaultValue) override;
    std::string ReadString(std::string_view key, std::string_view defaultValue) override;
    void WriteInt(std::string_view key, int32_t value) override;
    void WriteFloat(std::string_view key, float value) override;
    void WriteString(std::string_view key, std::string_view value) override;

private:
    // Whether a read of `key` goes to the saved values (nothing newer hides them).
    bool FromBase(std::string_view key);
    void Written(std::string_view key);

    std::unique_ptr<KeyValueStore> _base;
    MemoryStore _changes;
    std::set<std::string, std::less<>> _deleted;
    bool _baseCleared = false;
};

}  // namespace Platform
