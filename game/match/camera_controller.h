// CameraController: classifies the screen's aspect when the game camera is created and moves the
// level's un-touch field to the place authored for that class. Bosses turn their counters to it.
#pragma once

#include <array>

#include "game/core/game_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Game {

class CameraController : public Platform::Component {
public:
    // Set in the scene: where the un-touch field goes, by AspectRatio value.
    std::array<Platform::Vector3, 3> _posesForUnTouchField{};

    AspectRatio CurrentAspectRatio() const { return _currentAspectRatio; }

    // Width over height of the main camera: 0.4-0.5 is 9:18, 0.5-0.6 is 9:16, 0.7-0.8 is 3:4; any
    // other shape keeps the class it had.
    void DetectAspectRatio();
    void ResizeCameraByAspectRatio();
    static AspectRatio ClassifyAspect(float aspect, AspectRatio unchanged);

    void Awake() override;

private:
    AspectRatio _currentAspectRatio = AspectRatio::Aspect_9_18;
};

}  // namespace Game
