// CrossPlatformTaptic: one call per named vibration kind, routed to the platform's haptics backend.
#pragma once

#include <cstdint>

namespace Tessel {

enum class TapticType : int32_t {
    ImpactLight = 0,
    ImpactMedium = 1,
    ImpactHeavy = 2,
    NotificationSuccess = 3,
    NotificationWarning = 4,
    NotificationError = 5,
    Selection = 6,
};

enum class HapticImpact : int32_t { Light = 0, Medium = 1, Heavy = 2 };
enum class HapticNotification : int32_t { Success = 0, Warning = 1, Error = 2 };

class CrossPlatformTaptic {
public:
    static void Impact(HapticImpact strength);
    static void Notification(HapticNotification kind);
    static void Selection();
    // HapticImpact or HapticNotification for the type: 0..2 and 3..5 map to 0..2; anything else to 0.
    template <class T>
    static T Convert(TapticType tapticType);
    // Values outside the enum do nothing.
    static void Call(TapticType tapticType);

    // The player's vibration switch, kept by the running engine (on in a new one): while off, every
    // request above is dropped before the backend.
    static void SetEnabled(bool enabled);
    static bool Enabled();
};

template <class T>
T CrossPlatformTaptic::Convert(TapticType tapticType) {
    const int32_t v = static_cast<int32_t>(tapticType);
    if (v >= 0 && v <= 2) return static_cast<T>(v);
    if (v >= 3 && v <= 5) return static_cast<T>(v - 3);
    return static_cast<T>(0);
}

}  // namespace Tessel
