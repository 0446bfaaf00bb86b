// Desktop haptics: a machine without a vibration motor accepts every request and does nothing.
#pragma once

#include "platform/haptics/haptics.h"

namespace Platform {

class DesktopHaptics final : public HapticsBackend {
public:
    void Impact(HapticStrength) override {}
    void Notification(HapticKind) override {}
    void Selection() override {}
};

}  // namespace Platform
