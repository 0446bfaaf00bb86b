// DataContainer: the framework settings as typed properties over the plain prefs manager.
#pragma once

namespace Tessel {

class IDataManager;

class DataContainer {
public:
    explicit DataContainer(IDataManager& dataManager) : _dataManager(&dataManager) {}

    // 0 while unset.
    float MasterVolume() const;
    void SetMasterVolume(float value);
    float MusicVolume() const;
    void SetMusicVolume(float value);

private:
    IDataManager* _dataManager;
};

}  // namespace Tessel
