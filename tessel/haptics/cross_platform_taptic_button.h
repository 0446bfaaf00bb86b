// CrossPlatformTapticButton: a widget component that fires its vibration kind on every click.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/pointer_handlers.h"
#include "tessel/haptics/cross_platform_taptic.h"

namespace Tessel {

// Put it on a widget's node (one the UI's pointer can hit); the UI event system sends it the clicks.
class CrossPlatformTapticButton : public Platform::Component, public Platform::IPointerClickHandler {
public:
    void OnPointerClick(const Platform::PointerEventData&) override {
        CrossPlatformTaptic::Call(_tapticType);
    }

    TapticType TapticKind() const { return _tapticType; }
    void SetTapticKind(TapticType type) { _tapticType = type; }

private:
    TapticType _tapticType = TapticType::Selection;
};

}  // namespace Tessel
