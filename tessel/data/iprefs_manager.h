// IPrefsManager: typed reads and writes of saved values under PrefsKey names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/log.h"
#include "tessel/data/json_converter.h"
#include "tessel/data/prefs_key.h"

namespace Tessel {

class IPrefsManager {
public:
    virtual ~IPrefsManager() = default;

    virtual IJsonConverter& JsonConverter() const = 0;
    virtual int32_t GetInt(PrefsKey key) { return GetInt(key, 0); }
    virtual int32_t GetInt(PrefsKey key, int32_t defaultValue) = 0;
    virtual void SetInt(PrefsKey key, int32_t value) = 0;
    virtual float GetFloat(PrefsKey key) { return GetFloat(key, 0.0f); }
    virtual float GetFloat(PrefsKey key, float defaultValue) = 0;
    virtual void SetFloat(PrefsKey key, float value) = 0;
    virtual std::string GetString(PrefsKey key) { return GetString(key, ""); }
    virtual std::string GetString(PrefsKey key, std::string_view defaultValue) = 0;
    virtual void SetString(PrefsKey key, std::string_view value) = 0;
    virtual bool HasKey(PrefsKey key) = 0;
    virtual void DeleteKey(PrefsKey key) = 0;
    // Empties the whole store, the game's own entries included.
    virtual void Clear() = 0;

    template <class T>
    void Set(PrefsKey key, const T& value) {
        SetString(key, JsonConverter().template Serialize<T>(value));
    }
    // Text that does not convert gives T's default value.
    template <class T>
    T Get(PrefsKey key) {
        return Convert<T>(key, GetString(key));
    }
    // An absent (or, checked, failing) value gives `defaultValue`; text that does not convert gives
    // T's default value, not `defaultValue`.
    template <class T>
    T Get(PrefsKey key, const T& defaultValue) {
        const std::string text = GetString(key, "");
        if (text.empty()) return defaultValue;
        return Convert<T>(key, text);
    }

protected:
    // Whether a conversion failure is written to the error log.
    virtual bool LogsConversionErrors() const = 0;

private:
    template <class T>
    T Convert(PrefsKey key, const std::string& text) {
        if (std::optional<T> value = JsonConverter().template Deserialize<T>(text)) return *value;
        if (LogsConversionErrors())
            Platform::Log::Error("Prefs: the value of " + std::string(PrefsKeyName(key)) +
                                 " could not be read as JSON of the asked type: '" + text + "'");
        return T{};
    }
};

}  // namespace Tessel
