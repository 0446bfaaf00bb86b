// CrossPlatformTaptic: the routing from vibration kinds to the backend's three operations.
#include "tessel/haptics/cross_platform_taptic.h"

#include "platform/haptics/haptics.h"

namespace Tessel {
namespace {
bool gEnabled = true;
}  // namespace

void CrossPlatformTaptic::SetEnabled(bool enabled) {
    gEnabled = enabled;
}

bool CrossPlatformTaptic::Enabled() {
    return gEnabled;
}

void CrossPlatformTaptic::Impact(HapticImpact strength) {
    if (!gEnabled) return;
    Platform::Haptics::Backend().Impact(static_cast<Platform::HapticStrength>(strength));
}

void CrossPlatformTaptic::Notification(HapticNotification kind) {
    if (!gEnabled) return;
    Platform::Haptics::Backend().Notification(static_cast<Platform::HapticKind>(kind));
}

void CrossPlatformTaptic::Selection() {
    if (!gEnabled) return;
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
