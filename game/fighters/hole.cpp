// Hole: opening the ice.
#include "game/fighters/hole.h"

#include "platform/physics/rigid_body.h"

namespace Game {

void Hole::Destruct() {
    _isDestructed = true;
    for (const auto& entry : _icesRb)
        if (Platform::RigidBody* ice = entry.Get()) ice->SetKinematic(false);
}

}  // namespace Game
