// DefaultPrefsManager: saved values stored plainly under their key's name.
#pragma once

#include <memory>

#include "tessel/data/iprefs_manager.h"

namespace Tessel {

// Adapts the persistent store to IPrefsManager, keeping only a JSON converter for the typed Set
// and Get templates of the base class.
class DefaultPrefsManager final : public IPrefsManager {
public:
    explicit DefaultPrefsManager(std::shared_ptr<IJsonConverter> jsonConverter)
        : _jsonConverter(std::move(jsonConverter)) {}

    IJsonConverter& JsonConverter() const override { return *_jsonConverter; }
    using IPrefsManager::GetFloat;
    using IPrefsManager::GetInt;
    using IPrefsManager::GetString;
    // Declaring this overload would hide the base's one-argument form; the using lines above keep
    // both callable.
    int32_t GetInt(PrefsKey key, int32_t defaultValue) override;
    void SetInt(PrefsKey key, int32_t value) override;
    float GetFloat(PrefsKey key, float defaultValue) override;
    void SetFloat(PrefsKey key, float value) override;
    std::string GetString(PrefsKey key, std::string_view defaultValue) override;
    void SetString(PrefsKey key, std::string_view value) override;
    bool HasKey(PrefsKey key) override;
    void DeleteKey(PrefsKey key) override;
    void Clear() override;

protected:
    // Text that fails to convert is logged with its content, which EncryptedPrefs declines to do.
    bool LogsConversionErrors() const override { return true; }

private:
    // Dereferenced without a test, so it must not be null.
    std::shared_ptr<IJsonConverter> _jsonConverter;
};

}  // namespace Tessel
