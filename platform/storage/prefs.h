// Prefs: the static door through which the game and the framework read and write saved values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/storage/key_value_store.h"

namespace Platform {

// Forwards to the installed store. Until one is installed (and after Use(nullptr)) a process-wide
// MemoryStore serves, so early or test code never finds the store missing.
class Prefs {
public:
    // Installs the store (not owned; it must outlive its use here). nullptr returns to the fallback.
    static void Use(KeyValueStore* store);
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
