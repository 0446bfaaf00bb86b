// MouseData: reset records, the one-frame advance and the live readings.
#include "tessel/input/mouse_data.h"

#include <cmath>

#include "platform/engine/time.h"
#include "platform/input/pointer.h"

namespace Tessel {

// Builds the gesture record as a chain of values: a reset record holds just the two start times,
// and this constructor derives the next one from its predecessor and the new pointer position.
// Without a previous position the movement counts as zero, so the first step merely sets the
// starting point. Steps of (3, 4) and then (-3, -4) leave a summed delta of (0, 0) but a distance
// of 10.
MouseData::MouseData(const MouseData& previous, Platform::Vector2 mousePos) {
    const Platform::Vector2 d = previous._previousFramePosition ? mousePos - *previous._previousFramePosition
                                                                : Platform::Vector2(0.0f);
    _isTouching = true;
    _frameDragDelta = d;
    _summaryDragDelta = previous._summaryDragDelta + d;
    _summaryDragDistance = previous._summaryDragDistance + std::sqrt(d.x * d.x + d.y * d.y);
    // The start times pass through unchanged, so the durations, computed live from them, span the
    // whole gesture.
    _touchTimeScaled = previous._touchTimeScaled;
    _touchTimeUnscaled = previous._touchTimeUnscaled;
    _previousFramePosition = mousePos;
}

MouseData MouseData::GetDefault(float touchTime, float touchTimeUnscaled) {
    MouseData data;
    data._touchTimeScaled = touchTime;
    data._touchTimeUnscaled = touchTimeUnscaled;
    return data;
}

MouseData MouseData::GetDefaultFromUpdate() {
    return GetDefault(static_cast<float>(Platform::Time::GameTime()),
                      static_cast<float>(Platform::Time::UnscaledTime()));
}

Platform::Vector2 MouseData::Position() const {
    return Platform::Pointer::Position();
}

float MouseData::TouchDurationScaled() const {
    return static_cast<float>(Platform::Time::GameTime()) - _touchTimeScaled;
}

float MouseData::TouchDurationUnscaled() const {
    return static_cast<float>(Platform::Time::UnscaledTime()) - _touchTimeUnscaled;
}

}  // namespace Tessel
