// FieldFraming: fits the game camera to the screen's shape: looking down the field from behind the
// player's half, the whole field across the screen's width, clear of the HUD bands above and below.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Game {

class FieldFraming : public Platform::Component {
public:
    // Set in the scene: what must be seen whole. Across the field's width, from its near edge (under
    // the banner at the screen's foot) up to a fighter's head there, to the far wall up to a boss's head.
    float halfWidth = 4.0f;
    float nearZ = 0.0f;
    float nearHeight = 1.6f;
    float farZ = 18.6f;
    float farHeight = 2.3f;
    float pitchDegrees = 36;  // down from the horizon
    float fieldOfView = 62;   // vertical, degrees: a near camera with strong perspective
    // Shares of the screen kept free: the HUD's top band, the sides; the near edge sits on the foot.
    float topMargin = 0.13f;
    float bottomMargin = 0.0f;
    float sideMargin = 0.0f;

    // Places the camera for its current aspect.
    void Frame();

    void Start() override;
    // Refits when the screen's size changes, and moves the un-touch field for the new shape.
    void LateUpdate() override;

private:
    Platform::Vector2 _framedFor{0.0f};
};

}  // namespace Game
