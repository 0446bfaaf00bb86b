// FieldFraming: fits the game camera to the screen's shape: looking down the field from behind the
// player's half, the whole field across the screen's width, clear of the HUD bands above and below.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Game {

class FieldFraming : public Platform::Component {
public:
    // Set in the scene: the box that must be seen whole (the field, its walls, the bots' heads).
    Platform::Vector3 boxMin{-4.6f, 0.0f, -0.5f};
    Platform::Vector3 boxMax{4.6f, 2.3f, 18.6f};
    float pitchDegrees = 50;  // down from the horizon
    float fieldOfView = 50;   // vertical, degrees
    // Shares of the screen kept free: the HUD's top band, the banner and buttons below, the sides.
    float topMargin = 0.14f;
    float bottomMargin = 0.12f;
    float sideMargin = 0.02f;

    // Places the camera for its current aspect.
    void Frame();

    void Start() override;
    // Refits when the screen's size changes, and moves the un-touch field for the new shape.
    void LateUpdate() override;

private:
    Platform::Vector2 _framedFor{0.0f};
};

}  // namespace Game
