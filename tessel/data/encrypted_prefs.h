// EncryptedPrefs: saved values stored plainly with an MD5 check beside each; a value changed outside
// this layer, or without its check, reads as the caller's default.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "tessel/data/iprefs_manager.h"
#include "tessel/data/prefs_check_settings.h"

namespace Tessel {

class EncryptedPrefs final : public IPrefsManager {
public:
    static constexpr const char* kCheckSuffix = "_encryption_check";
    static constexpr const char* kUsedKeySuffix = "_used_key";
    // The check entry of a value written while the constants were missing: such a value stays
    // readable, and gets its real check the first time it is read with the constants.
    static constexpr const char* kUncheckedMark = "unchecked";

    // The constants of the check come from `settings`, or from PrefsCheckSettings::Current().
    explicit EncryptedPrefs(std::shared_ptr<IJsonConverter> jsonConverter,
                            std::shared_ptr<const PrefsCheckSettings> settings = nullptr);

    IJsonConverter& JsonConverter() const override { return *_jsonConverter; }
    using IPrefsManager::GetFloat;
    using IPrefsManager::GetInt;
    using IPrefsManager::GetString;
    int32_t GetInt(PrefsKey key, int32_t defaultValue) override;
    void SetInt(PrefsKey key, int32_t value) override;
    float GetFloat(PrefsKey key, float defaultValue) override;
    void SetFloat(PrefsKey key, float value) override;
    std::string GetString(PrefsKey key, std::string_view defaultValue) override;
    void SetString(PrefsKey key, std::string_view value) override;
    // The check entries are not consulted.
    bool HasKey(PrefsKey key) override;
    // Removes the value and both check entries.
    void DeleteKey(PrefsKey key) override;
    void Clear() override;

    // 32 lowercase hexadecimal digits.
    static std::string Md5(std::string_view text);
    // The texts a value is checked by: decimal digits for integers; floor(value × 1000) for floats.
    static std::string CheckText(int32_t value);
    static std::string CheckText(float value);

    void SaveEncryption(const std::string& name, std::string_view type, std::string_view value);
    // Also adopts a value marked as written without the constants (see kUncheckedMark).
    bool CheckEncryption(const std::string& name, std::string_view type, std::string_view value);

protected:
    bool LogsConversionErrors() const override { return false; }

private:
    std::string Expected(std::string_view type, int index, std::string_view value) const;

    std::shared_ptr<IJsonConverter> _jsonConverter;
    std::string _privateKey;
    std::shared_ptr<const PrefsCheckSettings> _keys;
};

}  // namespace Tessel
