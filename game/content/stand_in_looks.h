// Plain looks for the field's things (capsule fighters on a rag doll, spheres and boxes), standing in
// until the authored looks are wired: every body, collider, tag and layer the components read is real.
#pragma once

#include <memory>

#include "game/content/fighter_parts.h"
#include "game/match/game_enums.h"
#include "platform/engine/math.h"

namespace Platform {
class AnimatorController;
class MeshRenderer;
}  // namespace Platform

namespace Game::StandIn {

// "Running" (the walk-in) and "Idle", "PickUp", "Throw" (raising "ThrowEvent" at its release),
// "GetHit", "Dance"; the game's triggers and "DancingType".
std::shared_ptr<const Platform::AnimatorController> FighterAnimator();

PlayerParts BuildPlayerFighter(Platform::Node& root, Platform::Color jacket, Platform::Color hat);
BotParts BuildBot(Platform::Node& root, Platform::Color jacket);

// The ball on the root (which also gets the body and trigger); returns its renderer.
Platform::MeshRenderer* BuildSnowBall(Platform::Node& root, float radius);

struct SnowmanParts {
    Platform::Collider* mainCollider = nullptr;
    Platform::ParticleSystem* hitParticle = nullptr;
    Platform::Node* bottom = nullptr;  // each ball carries its own collider, tag "Destructible"
    Platform::Node* middle = nullptr;
    Platform::Node* top = nullptr;
    Platform::Node* middleLanding = nullptr;
    Platform::Node* topLanding = nullptr;
};
SnowmanParts BuildSnowman(Platform::Node& root, LevelSetting setting);

struct SnowWallParts {
    Platform::Collider* mainCollider = nullptr;
    Platform::ParticleSystem* hitParticle = nullptr;
    std::vector<Platform::RigidBody*> pieces;  // kinematic until the wall breaks
};
SnowWallParts BuildSnowWall(Platform::Node& root, LevelSetting setting);

// The trigger tagged "Hole" and the ice pieces (kinematic, on a layer that falls through the ground).
std::vector<Platform::RigidBody*> BuildHole(Platform::Node& root);

struct PickupParts {
    Platform::Collider* collider = nullptr;
    Platform::ParticleSystem* burst = nullptr;
    Platform::Node* shadow = nullptr;
};
// The model is the root's first child, as the pickup's spin and pulse expect.
PickupParts BuildPickup(Platform::Node& root, bool key);

// Props around the field, never inside it.
void BuildEnvironment(Platform::Node& root, LevelSetting setting);

}  // namespace Game::StandIn
