// Hole: opening the ice.
#include "game/obstacles/hole.h"

#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"

namespace Game {

// Each piece stops being kinematic so it can fall, and its collision detection, off while the
// cover lay still, comes back on; empty references are skipped.
void Hole::Destruct() {
    _isDestructed = true;
    if (Platform::ParticleSystem* shards = _shardBurst.Get()) shards->Play();
    for (const auto& entry : _icesRb)
        if (Platform::RigidBody* ice = entry.Get()) {
            ice->SetKinematic(false);
            ice->SetDetectCollisions(true);
        }
}

}  // namespace Game
