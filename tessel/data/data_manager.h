// DataManager: binds every PrefsKey to the manager its name asks for, and owns both managers.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "tessel/data/data_container.h"
#include "tessel/data/iprefs_manager.h"
#include "tessel/data/prefs_key.h"

namespace Tessel {

class IDataManager {
public:
    virtual ~IDataManager() = default;
    virtual std::shared_ptr<IPrefsManager> EncryptedPrefsManager() const = 0;
    virtual std::shared_ptr<IPrefsManager> DefaultPrefsManager() const = 0;
    virtual DataContainer* GetDataContainer() const = 0;
};

class DataManager : public Platform::Component, public IDataManager {
public:
    static constexpr const char* kEncryptedManagerName = "_dataManager.EncryptedPrefsManager";
    static constexpr const char* kDefaultManagerName = "_dataManager.DefaultPrefsManager";

    static IDataManager* Instance() { return _instance; }

    // Splits SETTING_TYPE or SETTING_FLAG_TYPE; false for a name that breaks that grammar.
    static bool ParseKeyString(std::string_view keyEnumName, std::string& propertyName, std::string& type,
                               std::string& prefsManagerName);
    // The data manager's own manager of that name, or a fresh one before boot; nullptr for other text.
    static std::shared_ptr<IPrefsManager> GetManager(std::string_view prefsManager);
    // The key's current value as text, and whether that text is JSON.
    static bool GetKeyValue(PrefsKey prefsKey, std::string& value, bool& json);
    // Parses each name and binds the key to its manager; a bad name is logged and left unbound.
    static void BindKeys(const std::vector<PrefsKeyEntry>& keys,
                         std::map<PrefsKey, std::shared_ptr<IPrefsManager>>& keyManagers);

    // The manager bound to the key at creation, or nullptr.
    IPrefsManager* GetManager(PrefsKey prefsKey) const;

    std::shared_ptr<IPrefsManager> EncryptedPrefsManager() const override { return _encryptedPrefsManager; }
    std::shared_ptr<IPrefsManager> DefaultPrefsManager() const override { return _defaultPrefsManager; }
    DataContainer* GetDataContainer() const override { return _dataContainer.get(); }
    std::shared_ptr<IJsonConverter> DefaultJsonConverter() const { return _defaultJsonConverter; }
    void SetDefaultJsonConverter(std::shared_ptr<IJsonConverter> converter) {
        _defaultJsonConverter = std::move(converter);
    }

    void Awake() override;
    void OnDestroy() override;

private:
    static DataManager* _instance;
    std::shared_ptr<IJsonConverter> _defaultJsonConverter;
    std::shared_ptr<IPrefsManager> _encryptedPrefsManager;
    std::shared_ptr<IPrefsManager> _defaultPrefsManager;
    std::unique_ptr<DataContainer> _dataContainer;
    std::map<PrefsKey, std::shared_ptr<IPrefsManager>> _keyManagers;
};

}  // namespace Tessel
