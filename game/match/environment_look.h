// The five environments that frame the field: props around it (never in a throw lane), the land
// beyond it, and the colours the scene gives its ground, sky and light.
#pragma once

#include "game/core/game_enums.h"
#include "platform/engine/math.h"

namespace Platform {
class Node;
class ParticleSystem;
}  // namespace Platform

namespace Game {

struct EnvironmentLook {
    Platform::Node* root = nullptr;
    Platform::Color groundTint;  // for the field's ground
    Platform::Color skyColor;    // the camera's background
    Platform::Color sunColor;    // for the scene's directional light
    Platform::Color ambientColor;
    // A looping effect over the field (falling snow, glitter), already playing; may be null.
    Platform::ParticleSystem* weather = nullptr;
};

// Props stand where they never block a lane: beside the field (|x| beyond kPropSideX) or behind
// the bots' wall (z beyond kPropFarZ); in front of the field (z < 0) only low ones, under the
// camera's view of the player's fighters.
inline constexpr float kPropSideX = 4.6f;
inline constexpr float kPropFarZ = 18.6f;
inline constexpr float kLowPropHeight = 0.5f;

EnvironmentLook BuildEnvironmentLook(Platform::Node& root, LevelSetting setting);

}  // namespace Game
