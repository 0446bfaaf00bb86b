// MouseData: the running gesture record of the primary pointer: travel, direction, last movement and press
// times.
#pragma once

#include <optional>

#include "platform/engine/math.h"

namespace Tessel {

class IMouseData {
public:
    virtual ~IMouseData() = default;
    virtual bool IsTouching() const = 0;
    virtual float TouchTimeScaled() const = 0;
    virtual float TouchTimeUnscaled() const = 0;
    virtual float SummaryDragDistance() const = 0;
    virtual Platform::Vector2 SummaryDragDelta() const = 0;
    virtual Platform::Vector2 FrameDragDelta() const = 0;
    // The pointer's live position, not a stored one.
    virtual Platform::Vector2 Position() const = 0;
    virtual std::optional<Platform::Vector2> PrevMousePos() const = 0;
    // Since the press (or the last reset), on the game clock and on the real clock.
    virtual float TouchDurationScaled() const = 0;
    virtual float TouchDurationUnscaled() const = 0;
};

// A value: copied on assignment and whenever it is handed out.
class MouseData : public IMouseData {
public:
    MouseData() = default;
    // The record advanced by one frame to the pointer at `mousePos`.
    MouseData(const MouseData& previous, Platform::Vector2 mousePos);
    MouseData(const MouseData&) = default;
    MouseData& operator=(const MouseData&) = default;

    static MouseData GetDefault(float touchTime, float touchTimeUnscaled);
    static MouseData GetDefaultFromUpdate();

    bool IsTouching() const override { return _isTouching; }
    float TouchTimeScaled() const override { return _touchTimeScaled; }
    float TouchTimeUnscaled() const override { return _touchTimeUnscaled; }
    float SummaryDragDistance() const override { return _summaryDragDistance; }
    Platform::Vector2 SummaryDragDelta() const override { return _summaryDragDelta; }
    Platform::Vector2 FrameDragDelta() const override { return _frameDragDelta; }
    Platform::Vector2 Position() const override;
    std::optional<Platform::Vector2> PrevMousePos() const override { return _previousFramePosition; }
    float TouchDurationScaled() const override;
    float TouchDurationUnscaled() const override;

private:
    bool _isTouching = false;
    float _touchTimeScaled = 0;
    float _touchTimeUnscaled = 0;
    std::optional<Platform::Vector2> _previousFramePosition;
    float _summaryDragDistance = 0;
    Platform::Vector2 _summaryDragDelta{0.0f};
    Platform::Vector2 _frameDragDelta{0.0f};
};

}  // namespace Tessel
