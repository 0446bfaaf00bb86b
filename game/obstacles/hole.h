// Hole: an ice-covered hole on the player's half; a fighter left standing on it falls in and the ice
// breaks away.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace Platform {
class ParticleSystem;
class RigidBody;
}  // namespace Platform

namespace Game {

class Hole : public Platform::Component {
public:
    // Set on the hole template: the ice pieces, kinematic until the hole opens.
    std::vector<Platform::Ref<Platform::RigidBody>> _icesRb;
    Platform::Ref<Platform::ParticleSystem> _shardBurst;  // splinters as the ice breaks; optional

    bool IsDestructed() const { return _isDestructed; }
    void SetIsDestructed(bool value) { _isDestructed = value; }

    // The ice falls into the hole.
    void Destruct();

private:
    bool _isDestructed = false;
};

}  // namespace Game
