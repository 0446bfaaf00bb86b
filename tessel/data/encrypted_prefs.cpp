// EncryptedPrefs: the check written beside each value and verified on each read.
#include "tessel/data/encrypted_prefs.h"

#include <cmath>

#include "platform/crypto/md5.h"
#include "platform/engine/float_text.h"
#include "platform/engine/random.h"
#include "platform/storage/prefs.h"

namespace Tessel {
using Platform::Prefs;

// Stores each value in the open and, beside it, an MD5 check built from the value and the
// constants in PrefsCheckSettings. Setters write the value and then call SaveEncryption; getters
// read the value and let CheckEncryption decide between it and the caller's default. Both sides
// must pass the same type word and the same CheckText form, or the check will not match. While the
// constants are incomplete, a mark takes the place of the check.
EncryptedPrefs::EncryptedPrefs(std::shared_ptr<IJsonConverter> jsonConverter,
                               std::shared_ptr<const PrefsCheckSettings> settings)
    : _jsonConverter(std::move(jsonConverter)),
      _keys(settings ? std::move(settings) : PrefsCheckSettings::Current()) {
    // Copied in the body because _privateKey is declared before _keys, and members are initialized
    // in the order of declaration.
    _privateKey = _keys->privateKey;
}

std::string EncryptedPrefs::Md5(std::string_view text) {
    std::string hex = Platform::Md5Hex(text);
    // Leading zeros bring a shorter text up to the full 32 digits.
    if (hex.size() < 32) hex.insert(0, 32 - hex.size(), '0');
    return hex;
}

std::string EncryptedPrefs::CheckText(int32_t value) {
    return std::to_string(value);
}

// 0.75 and 0.7504 both give "750", and -0.25 gives "-250". From 10000 upward the scaled number
// reaches ten million and takes the float form.
std::string EncryptedPrefs::CheckText(float value) {
    // The test below also keeps the cast in range: infinity and NaN fail it and go to FloatText.
    const float floored = std::floor(value * 1000.0f);
    // Whole numbers below ten million print as plain digits; larger ones in the shortest float form.
    if (std::fabs(floored) < 1e7f) return std::to_string(static_cast<long long>(floored));
    return Platform::FloatText(floored);
}

// For the integer 42 and index 3 the hashed text is "int_", the private key, "_", usedKeys[3] and
// "_42". The index must lie within usedKeys; it is not tested here.
std::string EncryptedPrefs::Expected(std::string_view type, int index, std::string_view value) const {
    std::string text;
    text.append(type).append("_").append(_privateKey).append("_");
    text.append(_keys->usedKeys[static_cast<size_t>(index)]).append("_").append(value);
    return Md5(text);
}

void EncryptedPrefs::SaveEncryption(const std::string& name, std::string_view type, std::string_view value) {
    Prefs::Transaction oneCommit;
    if (!_keys->IsComplete()) {
        // No constants, no check: the mark keeps the value readable until one can be written.
        Prefs::SetString(name + kCheckSuffix, kUncheckedMark);
        Prefs::DeleteKey(name + kUsedKeySuffix);
        return;
    }
    const int index = Platform::Random::Range(0, static_cast<int>(_keys->usedKeys.size()));
    Prefs::SetString(name + kCheckSuffix, Expected(type, index, value));
    Prefs::SetInt(name + kUsedKeySuffix, index);
}

// True means the stored value may be returned; on false the getters fall back to the caller's
// default. The value itself is never changed here.
bool EncryptedPrefs::CheckEncryption(const std::string& name, std::string_view type, std::string_view value) {
    const std::string checkKey = name + kCheckSuffix;
    if (!Prefs::HasKey(checkKey)) return false;
    const std::string check = Prefs::GetString(checkKey);
    if (check == kUncheckedMark) {
        // With the constants present, the mark gives way to a real check, so a read can write to
        // the store.
        if (_keys->IsComplete()) SaveEncryption(name, type, value);
        return true;
    }
    // A real check cannot be verified without the constants: the value reads as the default and
    // stays stored, to verify again once they are back.
    if (!_keys->IsComplete()) return false;
    const int index = Prefs::GetInt(name + kUsedKeySuffix, 0);
    // The index comes from the store, so its range is tested before Expected uses it to pick a
    // key.
    if (index < 0 || index >= static_cast<int>(_keys->usedKeys.size())) return false;
    return check == Expected(type, index, value);
}

// An absent value is told from a stored 0 by its check entry: without one the caller's default is
// returned, even though the store read gave 0.
int32_t EncryptedPrefs::GetInt(PrefsKey key, int32_t defaultValue) {
    const std::string name(PrefsKeyName(key));
    const int32_t stored = Prefs::GetInt(name, 0);
    return CheckEncryption(name, "int", CheckText(stored)) ? stored : defaultValue;
}

void EncryptedPrefs::SetInt(PrefsKey key, int32_t value) {
    const std::string name(PrefsKeyName(key));
    Prefs::Transaction oneCommit;  // a value without its check would read as the default
    Prefs::SetInt(name, value);
    SaveEncryption(name, "int", CheckText(value));
}

float EncryptedPrefs::GetFloat(PrefsKey key, float defaultValue) {
    const std::string name(PrefsKeyName(key));
    const float stored = Prefs::GetFloat(name, 0.0f);
    return CheckEncryption(name, "float", CheckText(stored)) ? stored : defaultValue;
}

void EncryptedPrefs::SetFloat(PrefsKey key, float value) {
    const std::string name(PrefsKeyName(key));
    Prefs::Transaction oneCommit;  // a value without its check would read as the default
    Prefs::SetFloat(name, value);
    SaveEncryption(name, "float", CheckText(value));
}

std::string EncryptedPrefs::GetString(PrefsKey key, std::string_view defaultValue) {
    const std::string name(PrefsKeyName(key));
    std::string stored = Prefs::GetString(name, "");
    return CheckEncryption(name, "string", stored) ? stored : std::string(defaultValue);
}

void EncryptedPrefs::SetString(PrefsKey key, std::string_view value) {
    const std::string name(PrefsKeyName(key));
    Prefs::Transaction oneCommit;  // a value without its check would read as the default
    Prefs::SetString(name, value);
    SaveEncryption(name, "string", value);
}

// Can be true for a value whose check fails, and whose getter therefore returns the default.
bool EncryptedPrefs::HasKey(PrefsKey key) {
    return Prefs::HasKey(PrefsKeyName(key));
}

void EncryptedPrefs::DeleteKey(PrefsKey key) {
    const std::string name(PrefsKeyName(key));
    Prefs::Transaction oneCommit;
    Prefs::DeleteKey(name);
    Prefs::DeleteKey(name + kCheckSuffix);
    Prefs::DeleteKey(name + kUsedKeySuffix);
}

// Takes the check entries and the values of the plain manager along, since both managers use one
// store.
void EncryptedPrefs::Clear() {
    Prefs::DeleteAll();
}

}  // namespace Tessel
