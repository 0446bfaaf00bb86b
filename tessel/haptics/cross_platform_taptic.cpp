// CrossPlatformTaptic: the routing from vibration kinds to the backend's three operations.
#include "tessel/haptics/cross_platform_taptic.h"

#include "platform/engine/engine.h"
#include "platform/haptics/haptics.h"

namespace Tessel {
namespace {
// Like the backend it guards, the switch belongs to the running engine: a new engine starts with
// vibration on until the player's saved choice says otherwise.
struct VibrationSwitch {
    bool enabled = true;
};
}  // namespace

void CrossPlatformTaptic::SetEnabled(bool enabled) {
    if (Platform::Engine* engine = Platform::Engine::Current())
        engine->Owned<VibrationSwitch>().enabled = enabled;
}

bool CrossPlatformTaptic::Enabled() {
    const Platform::Engine* engine = Platform::Engine::Current();
    const VibrationSwitch* vibration = engine ? engine->FindOwned<VibrationSwitch>() : nullptr;
    return !vibration || vibration->enabled;
}

void CrossPlatformTaptic::Impact(HapticImpact strength) {
    if (!Enabled()) return;
    Platform::Haptics::Backend().Impact(static_cast<Platform::HapticStrength>(strength));
}

void CrossPlatformTaptic::Notification(HapticNotification kind) {
    if (!Enabled()) return;
    Platform::Haptics::Backend().Notification(static_cast<Platform::HapticKind>(kind));
}

void CrossPlatformTaptic::Selection() {
    if (!Enabled()) return;
    Platform::Haptics::Backend().Selection();
}

void CrossPlatformTaptic::Call(TapticType tapticType) {
    const int32_t v = static_cast<int32_t>(tapticType);
    if (v >= 0 && v <= 2)
        Impact(Convert<HapticImpact>(tapticType));
    else if (v >= 3 && v <= 5)
        Notification(Convert<HapticNotification>(tapticType));
    else if (v == 6)
        Selection();
}

}  // namespace Tessel
