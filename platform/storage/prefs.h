// Prefs: the static door through which the game and the framework read and write saved values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/storage/key_value_store.h"

namespace Platform {

// Forwards to the store installed by the innermost Use scope. Without one, the running engine's own
// MemoryStore serves (fresh for every engine, so nothing written there reaches the next one), and
// with no engine running a MemoryStore kept for such code.
class Prefs {
public:
    // Installs `store` (not owned; it must outlive the scope) for the life of the scope and puts the
    // previous one back when it ends. Scopes nest and end in the reverse order of their making.
    class Use {
    public:
        explicit Use(KeyValueStore& store);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        KeyValueStore* _store;
        KeyValueStore* _previous;
    };

    // One commit for every change made while it lives: a flow that changes several saved values is
    // kept whole or not at all, wherever the process is ended. A Transaction made while another is
    // open joins it, and the outermost commits.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        KeyValueStore* _store = nullptr;  // the outermost's store, whose batch it ends
    };

    static KeyValueStore& Current();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0) {
        return Current().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Current().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Current().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int32_t value) { Current().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Current().HasKey(key); }
    static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
    static void DeleteAll() { Current().DeleteAll(); }
    static void Checkpoint() { Current().Checkpoint(); }
};

}  // namespace Platform
