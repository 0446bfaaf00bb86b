// DataContainer: volumes read and written through the plain manager.
#include "tessel/data/data_container.h"

#include "tessel/data/data_manager.h"

namespace Tessel {

// Reads and writes the two volumes through the data manager's plain prefs manager, fetched anew on
// each call; the container holds no values itself and needs that manager to exist before its first
// use.
float DataContainer::MasterVolume() const {
    return _dataManager->DefaultPrefsManager()->GetFloat(PrefsKey::MasterVolume_d_float, 0.0f);
}
void DataContainer::SetMasterVolume(float value) {
    _dataManager->DefaultPrefsManager()->SetFloat(PrefsKey::MasterVolume_d_float, value);
}
float DataContainer::MusicVolume() const {
    return _dataManager->DefaultPrefsManager()->GetFloat(PrefsKey::MusicVolume_d_float, 0.0f);
}
void DataContainer::SetMusicVolume(float value) {
    _dataManager->DefaultPrefsManager()->SetFloat(PrefsKey::MusicVolume_d_float, value);
}

}  // namespace Tessel
