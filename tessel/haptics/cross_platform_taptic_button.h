// CrossPlatformTapticButton: a widget component that fires its vibration kind on every click.
#pragma once

#include "platform/engine/component.h"
#include "tessel/haptics/cross_platform_taptic.h"

namespace Tessel {

class CrossPlatformTapticButton : public Platform::Component {
public:
    // The pointer click handler: the UI event system calls it when a click reaches the widget.
    void OnPointerClick() { CrossPlatformTaptic::Call(_tapticType); }

    TapticType TapticKind() const { return _tapticType; }
    void SetTapticKind(TapticType type) { _tapticType = type; }

private:
    TapticType _tapticType = TapticType::Selection;
};

}  // namespace Tessel
