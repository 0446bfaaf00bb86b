// DefaultPrefsManager: straight through to the persistent store.
#include "tessel/data/default_prefs_manager.h"

#include "platform/storage/prefs.h"

namespace Tessel {
using Platform::Prefs;

// Hands every read and write to the persistent store under the key's name, with no check and no
// cache, so separate instances see the same values. An absent value is left to the store, which
// receives the caller's default.
int32_t DefaultPrefsManager::GetInt(PrefsKey key, int32_t d) {
    return Prefs::GetInt(PrefsKeyName(key), d);
}
void DefaultPrefsManager::SetInt(PrefsKey key, int32_t value) {
    Prefs::SetInt(PrefsKeyName(key), value);
}
float DefaultPrefsManager::GetFloat(PrefsKey key, float d) {
    return Prefs::GetFloat(PrefsKeyName(key), d);
}
void DefaultPrefsManager::SetFloat(PrefsKey key, float value) {
    Prefs::SetFloat(PrefsKeyName(key), value);
}
std::string DefaultPrefsManager::GetString(PrefsKey key, std::string_view d) {
    return Prefs::GetString(PrefsKeyName(key), d);
}
void DefaultPrefsManager::SetString(PrefsKey key, std::string_view value) {
    Prefs::SetString(PrefsKeyName(key), value);
}
bool DefaultPrefsManager::HasKey(PrefsKey key) {
    return Prefs::HasKey(PrefsKeyName(key));
}
void DefaultPrefsManager::DeleteKey(PrefsKey key) {
    Prefs::DeleteKey(PrefsKeyName(key));
}
// Empties the store shared with EncryptedPrefs, so its values and check entries go too.
void DefaultPrefsManager::Clear() {
    Prefs::DeleteAll();
}

}  // namespace Tessel
