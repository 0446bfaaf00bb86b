// Pulse: a sine on the unscaled clock, so it breathes on while the game's time scale is 0.
#include "game/art/pulse.h"

#include <cmath>

#include "platform/engine/node.h"
#include "platform/engine/time.h"

namespace Game {

void Pulse::OnEnable() {
    _startedAt = Platform::Time::UnscaledTime();
}

void Pulse::OnDisable() {
    GetNode().SetLocalScale(Platform::Vector3(1.0f));
}

void Pulse::Update() {
    constexpr double kTwoPi = 6.283185307179586;
    const double phase = (Platform::Time::UnscaledTime() - _startedAt) / (period > 0 ? period : 1.0);
    const float scale = 1.0f + amplitude * static_cast<float>(std::sin(kTwoPi * phase));
    GetNode().SetLocalScale({scale, scale, 1.0f});
}

}  // namespace Game
