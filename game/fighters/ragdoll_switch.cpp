// SwitchRagdoll: the animator and every bone's body, in one place for both kinds of fighter.
#include "game/fighters/ragdoll_switch.h"

#include "platform/animation/animator.h"
#include "platform/engine/log.h"
#include "platform/physics/rigid_body.h"

namespace Game {

void SwitchRagdoll(const Platform::Ref<Platform::Animator>& animator,
                   const std::vector<Platform::Ref<Platform::RigidBody>>& bones, bool isActive) {
    if (Platform::Animator* a = animator.Get())
        a->SetEnabled(!isActive);
    else
        Platform::Log::Error("Unassigned animator");
    for (const auto& entry : bones) {
        if (Platform::RigidBody* body = entry.Get()) {
            body->SetKinematic(!isActive);
            // The animated bones would only cost every step their bounds, their pairs and their joints.
            body->SetDetectCollisions(isActive);
        } else {
            Platform::Log::Error("Unassigned rigidbody");
        }
    }
}

}  // namespace Game
