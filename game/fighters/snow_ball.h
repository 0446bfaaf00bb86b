// SnowBall: the projectile. It waits in a hand, is launched once, and its trigger decides who is hurt:
// the other side's fighters, the obstacles of the other half, the player's coins and keys.
#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"
#include "platform/engine/template.h"

namespace Platform {
class Collider;
class RigidBody;
}  // namespace Platform

namespace Game {

class SnowBall : public Platform::Component {
public:
    // Set on the snowball template.
    Platform::Ref<Platform::RigidBody> _rb;
    // Leaves a puff of snow where the snowball lands or hits; optional.
    std::function<void(const Platform::Vector3&)> _spawnPuff;

    Platform::RigidBody* Rb() const { return _rb.Get(); }
    bool IsThrown() const { return _isThrow; }
    bool ThrownByPlayer() const { return _throwByPlayer; }
    const Platform::Vector3& LaunchDirection() const { return _direction; }

    // Launches along `dir`: one push in the continuous mode, so the speed is forse × step ÷ mass.
    void Throw(float forse, bool throwByPlayer, const Platform::Vector3& dir);

    void OnTriggerEnter(Platform::Collider& other) override;

private:
    void Remove(bool puff);

    bool _isThrow = false;
    bool _throwByPlayer = false;
    Platform::Vector3 _direction{0.0f};
};

}  // namespace Game
