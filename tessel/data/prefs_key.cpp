// PrefsKey names, kept beside the enum so the store keys cannot drift from it.
#include "tessel/data/prefs_key.h"

namespace Tessel {

const std::vector<PrefsKeyEntry>& PrefsKeyEntries() {
    static const std::vector<PrefsKeyEntry> entries = {
        {PrefsKey::MasterVolume_d_float, "MasterVolume_d_float"},
        {PrefsKey::MusicVolume_d_float, "MusicVolume_d_float"},
    };
    return entries;
}

std::string_view PrefsKeyName(PrefsKey key) {
    for (const auto& [k, name] : PrefsKeyEntries())
        if (k == key) return name;
    return {};
}

}  // namespace Tessel
