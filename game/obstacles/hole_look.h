// The hole's look: a dark opening in the ground under a cover of ice pieces, and its trigger.
#pragma once

#include <vector>

namespace Platform {
class Collider;
class Node;
class ParticleSystem;
class RigidBody;
}  // namespace Platform

namespace Game {

struct HoleLook {
    Platform::Node* root = nullptr;  // tag "Hole", layer "Obstacle"
    // On the root: a trigger from below the ground to a little above it (the bots' look-ahead ray
    // runs 0.1 above the ground and sees it).
    Platform::Collider* trigger = nullptr;
    // `_icesRb`: the ice cover, kinematic bodies on layer "IgnoreGround", so once made dynamic they
    // fall through the ground into the dark.
    std::vector<Platform::RigidBody*> icesRb;
    // Splinters to play when the ice breaks (optional).
    Platform::ParticleSystem* shardBurst = nullptr;
};

inline constexpr float kHoleRadius = 0.7f;

HoleLook BuildHoleLook(Platform::Node& root);

}  // namespace Game
