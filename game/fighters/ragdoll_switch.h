// SwitchRagdoll: a fighter's rag doll goes limp or back under its animator, for the player's fighters
// and the bots alike.
#pragma once

#include <vector>

#include "platform/engine/ref.h"

namespace Platform {
class Animator;
class RigidBody;
}  // namespace Platform

namespace Game {

// Limp (`isActive`): the animator stops and the bones turn dynamic and join the physics world. Back
// under the animator: the bones turn kinematic and leave the world, since a standing fighter is met
// through its own capsule. A missing animator or body is reported ("Unassigned animator",
// "Unassigned rigidbody") and skipped.
void SwitchRagdoll(const Platform::Ref<Platform::Animator>& animator,
                   const std::vector<Platform::Ref<Platform::RigidBody>>& bones, bool isActive);

}  // namespace Game
