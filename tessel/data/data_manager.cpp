// DataManager: key-name parsing, key binding and the managers it owns.
#include "tessel/data/data_manager.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/float_text.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "tessel/data/default_prefs_manager.h"
#include "tessel/data/encrypted_prefs.h"
#include "tessel/service_instance.h"

namespace Tessel {

// Chooses, from the text of a key's name, which prefs manager holds the key and how its value
// reads. ParseKeyString splits the name, GetManager turns the resulting manager name into an
// object, and BindKeys stores the pairs in a map for later lookup by key. GetKeyValue takes the
// same path for a single key without using that map. The static functions work with or without a
// live instance, which Awake claims and OnDestroy releases.
DataManager* DataManager::_instance = nullptr;

// "MasterVolume_d_float" gives "MasterVolume", "float" and the plain manager; "Coins_e_int" gives
// the encrypted one. Only the first letter of the middle part counts, and without a middle part,
// as in "Coins_int", the manager is the plain one. More than two underscores fail. The outputs are
// cleared first, so a failed parse leaves them empty.
bool DataManager::ParseKeyString(std::string_view name, std::string& propertyName, std::string& type,
                                 std::string& prefsManagerName) {
    propertyName.clear();
    type.clear();
    prefsManagerName.clear();
    const size_t first = name.find('_');
    // A name needs a setting before its first underscore and a type after its last.
    if (first == std::string_view::npos || first == 0 || first == name.size() - 1) return false;
    const size_t last = name.rfind('_');
    if (last == name.size() - 1) return false;
    if (first != last && std::count(name.begin(), name.end(), '_') > 2) return false;
    propertyName = std::string(name.substr(0, first));
    type = std::string(name.substr(last + 1));
    // Reading first + 1 stays within the name, because a first underscore in last place was
    // refused above.
    const bool encrypted = first != last && (name[first + 1] == 'E' || name[first + 1] == 'e');
    prefsManagerName = encrypted ? kEncryptedManagerName : kDefaultManagerName;
    return true;
}

// Without a live instance each call builds a new manager with its own converter, which lives as
// long as the caller holds it.
std::shared_ptr<IPrefsManager> DataManager::GetManager(std::string_view prefsManager) {
    if (prefsManager == kEncryptedManagerName) {
        if (_instance && _instance->_encryptedPrefsManager) return _instance->_encryptedPrefsManager;
        return std::make_shared<EncryptedPrefs>(std::make_shared<EngineJsonConverter>());
    }
    if (prefsManager == kDefaultManagerName) {
        if (_instance && _instance->_defaultPrefsManager) return _instance->_defaultPrefsManager;
        return std::make_shared<Tessel::DefaultPrefsManager>(std::make_shared<EngineJsonConverter>());
    }
    return nullptr;
}

// The pointer is borrowed: the map keeps the ownership, so it must not outlive this data manager.
IPrefsManager* DataManager::GetManager(PrefsKey prefsKey) const {
    auto it = _keyManagers.find(prefsKey);
    return it == _keyManagers.end() ? nullptr : it->second.get();
}

// False means the name did not parse or named no manager; value is then empty and json false. An
// unset number still gives true, with the text of zero.
bool DataManager::GetKeyValue(PrefsKey prefsKey, std::string& value, bool& json) {
    value.clear();
    json = false;
    std::string propertyName, type, managerName;
    if (!ParseKeyString(PrefsKeyName(prefsKey), propertyName, type, managerName)) return false;
    std::shared_ptr<IPrefsManager> manager = GetManager(managerName);
    if (!manager) return false;
    if (type == "Int" || type == "int") {
        value = std::to_string(manager->GetInt(prefsKey, 0));
    } else if (type == "Float" || type == "float") {
        value = Platform::FloatText(manager->GetFloat(prefsKey, 0.0f));
    } else if (type == "Bool" || type == "bool") {
        // A bool is kept as an integer: 1 reads as true, any other number, 2 included, as false.
        value = manager->GetInt(prefsKey, 0) == 1 ? "true" : "false";
    } else {
        json = !(type == "String" || type == "string");
        value = manager->Get<std::string>(prefsKey, std::string());
    }
    return true;
}

// One bad name does not stop the rest. If a key is listed twice, the later entry that binds
// replaces the earlier one.
void DataManager::BindKeys(const std::vector<PrefsKeyEntry>& keys,
                           std::map<PrefsKey, std::shared_ptr<IPrefsManager>>& keyManagers) {
    std::string propertyName, type, managerName;
    for (const auto& [key, name] : keys) {
        if (!ParseKeyString(name, propertyName, type, managerName)) {
            Platform::Log::Error("Failed to parse key " + std::string(name) + "!");
            continue;
        }
        if (std::shared_ptr<IPrefsManager> manager = GetManager(managerName))
            keyManagers[key] = std::move(manager);
        else
            Platform::Log::Error("Key's manager not found!");
    }
}

void DataManager::Awake() {
    // A duplicate leaves here with no keys bound and no managers made.
    if (!ClaimServiceInstance(*this, _instance, DuplicateRemoval::Destroy)) return;
    // Bound before this manager's own two exist, so the keys get managers of their own (which behave
    // the same: managers hold nothing but their converter and the check constants).
    BindKeys(PrefsKeyEntries(), _keyManagers);
    // Both managers share this converter and hold on to it; SetDefaultJsonConverter replaces only
    // the member and does not reach them.
    _defaultJsonConverter = std::make_shared<EngineJsonConverter>();
    _encryptedPrefsManager = std::make_shared<EncryptedPrefs>(_defaultJsonConverter);
    _defaultPrefsManager = std::make_shared<Tessel::DefaultPrefsManager>(_defaultJsonConverter);
    // Made after the plain manager, which the container asks this object for on every read and
    // write.
    _dataContainer = std::make_unique<DataContainer>(*this);
}

void DataManager::OnDestroy() {
    ReleaseServiceInstance(*this, _instance);
}

}  // namespace Tessel
