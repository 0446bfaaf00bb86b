// Pulse: breathes its node's scale on the real clock, so a call to act ("TAP TO START") draws the eye.
#pragma once

#include "platform/engine/component.h"

namespace Game {

class Pulse : public Platform::Component {
public:
    float amplitude = 0.07f;  // of the node's size
    float period = 1.2f;      // seconds of real time per breath

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    double _startedAt = 0;
};

}  // namespace Game
