// The table of fuzz targets, by name.
#include <array>

#include "fuzz/targets/fuzz_targets.h"

namespace Fuzz {

std::span<const NamedTarget> Targets() {
    static constexpr std::array<NamedTarget, 4> kTargets = {{
        {"int_list", &IntList},
        {"date_time", &DateTime},
        {"settings_asset", &SettingsAsset},
        {"prefs_key", &PrefsKeyName},
    }};
    return kTargets;
}

}  // namespace Fuzz
