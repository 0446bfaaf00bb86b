// The parts every fighter rig has, player's or bot's: the rag doll and body under `_model`, the
// root's own body and collider, the animator, the hand, the release point, the shadow and the stars.
#pragma once

#include <vector>

#include "game/art/look_parts.h"
#include "game/fighters/fighter_body.h"

namespace Platform {
class Animator;
class CapsuleCollider;
class Node;
class ParticleSystem;
class RigidBody;
}  // namespace Platform

namespace Game {

struct FighterRig {
    Platform::Node* root = nullptr;
    // `_model`: holds the rag doll (bones on layer "Ragdoll", kinematic) and the meshes on them.
    // The only physics bodies below it are the rag doll's.
    Platform::Node* model = nullptr;
    // `_spine`: the rag doll's spine body, which takes the death push.
    Platform::RigidBody* spine = nullptr;
    // Every body of the rag doll, pelvis first (what a component collects below `_model`).
    std::vector<Platform::RigidBody*> ragdollBodies;
    // The root's own body (kinematic at first, rotation frozen) and main collider, on layer "Fighter".
    Platform::RigidBody* mainBody = nullptr;
    Platform::CapsuleCollider* mainCollider = nullptr;
    // On the root: its animation events ("ThrowEvent") reach every component of the root.
    Platform::Animator* animator = nullptr;
    // `_snowBallSpawner`: the throwing hand; a held snowball is parented here.
    Platform::Node* snowBallSpawner = nullptr;
    // `_throwSpawner`: the release point, in front of the fighter at shoulder height.
    Platform::Node* throwSpawner = nullptr;
    // `_shadow`: carries the blob shadow; hide it to hide the shadow.
    Platform::Node* shadow = nullptr;
    // `_stars`: circling stars over the head, for a non-fatal hit (play it; it stops by itself).
    Platform::ParticleSystem* stars = nullptr;
    // The body parts the juice helpers and the accessories use.
    FighterBody body;
    // Every material of this rig (no other rig shares them).
    std::vector<std::shared_ptr<Platform::Material>> materials;
};

struct RigOptions {
    BodyStyle style;
    const char* tag = "Player";
    bool facesForward = true;  // +z, towards the enemy; bots face -z
};

// Builds the common parts on `root` (already named and placed). The caller adds what is its own.
FighterRig BuildFighterRig(Platform::Node& root, const RigOptions& options, Paint& paint);

// Height of the top of the head above the root's origin, for markers placed over the fighter.
inline constexpr float kFighterHeight = 1.55f;

}  // namespace Game
