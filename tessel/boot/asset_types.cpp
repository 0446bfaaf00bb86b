// Registers TesselSettings, the check constants, the local event-log provider and the advertising
// settings: every asset type the resources folder holds, since some services read all of it.
#include "tessel/boot/asset_types.h"

#include "platform/ads/ads_settings.h"
#include "platform/engine/resources.h"
#include "tessel/analytics/local_event_log_provider.h"
#include "tessel/data/prefs_check_settings.h"
#include "tessel/settings/tessel_settings.h"

namespace Tessel {

void RegisterAssetTypes() {
    using Platform::Resources;
    Resources::RegisterJsonType<TesselSettings>(TesselSettings::kTypeName);
    Resources::RegisterJsonType<PrefsCheckSettings>(PrefsCheckSettings::kTypeName);
    Resources::RegisterJsonType<LocalEventLogProvider>(LocalEventLogProvider::kTypeName);
    Platform::AdsSettings::RegisterType();
}

}  // namespace Tessel
