// Registers TesselSettings, the check constants and the local event-log provider.
#include "tessel/boot/asset_types.h"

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
}

}  // namespace Tessel
