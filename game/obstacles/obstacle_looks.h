// The obstacles of each setting: a snowman that falls apart into three balls, and a snow wall whose
// pieces fly off. Both on layer "Obstacle", their main colliders tagged "Destructible".
#pragma once

#include <vector>

#include "game/core/game_enums.h"

namespace Platform {
class Collider;
class Node;
class ParticleSystem;
class RigidBody;
}  // namespace Platform

namespace Game {

// One of a snowman's balls: a one-hit obstacle of its own once the snowman breaks.
struct SnowmanBall {
    // The ball's object (carries its own obstacle component); deactivating it hides the ball.
    Platform::Node* node = nullptr;
    // Its main collider, tag "Destructible".
    Platform::Collider* collider = nullptr;
    // Its hit particle: beside the ball, not on it, so it plays on after the ball is deactivated.
    Platform::ParticleSystem* hitParticle = nullptr;
};

struct SnowmanLook {
    Platform::Node* root = nullptr;
    // Covers the whole snowman, tag "Destructible". It reaches kSnowmanColliderMargin beyond the
    // balls along z, so a snowball flying along z meets it at least one physics step before any
    // ball: a ball is inactive until the snowman breaks, and a snowball stops at the first
    // obstacle it touches.
    Platform::Collider* mainCollider = nullptr;
    Platform::ParticleSystem* hitParticle = nullptr;  // `_hitParticle`
    SnowmanBall bottom, middle, top;
    // Where the middle and the top ball land when the snowman breaks (on the ground; the game
    // raises them by 0.3, about a ball's radius).
    Platform::Node* transformForMiddleNowBall = nullptr;
    Platform::Node* transformForTopNowBall = nullptr;
};

struct SnowWallLook {
    Platform::Node* root = nullptr;
    Platform::Collider* mainCollider = nullptr;       // covers the wall, tag "Destructible"
    Platform::ParticleSystem* hitParticle = nullptr;  // `_hitParticle`
    // The pieces: kinematic bodies with colliders (untagged), to be made dynamic and pushed.
    std::vector<Platform::RigidBody*> pieces;
    // A push per piece (continuous mode) that sends the pieces a few metres.
    float suggestedForce = 0;
};

// Farther than a snowball flies in one physics step at the speeds the game throws with (up to
// 22 m/s: 0.45 m a step).
inline constexpr float kSnowmanColliderMargin = 0.45f;

SnowmanLook BuildSnowmanLook(Platform::Node& root, LevelSetting setting);
SnowWallLook BuildSnowWallLook(Platform::Node& root, LevelSetting setting);

}  // namespace Game
