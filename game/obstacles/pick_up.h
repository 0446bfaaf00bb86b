// PickUp: a coin or a key on the field; it spins and pulses until a player's snowball hits it, then
// bursts and disappears.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"
#include "platform/tween/tween_types.h"

namespace Platform {
class Collider;
class ParticleSystem;
}  // namespace Platform

namespace Game {

class PickUp : public Platform::Component {
public:
    static constexpr float kDegreesPerSecond = 30.0f;
    static constexpr float kPulseScale = 1.4f;
    static constexpr float kPulseSeconds = 1.0f;
    static constexpr float kRemoveDelay = 1.0f;

    // Set on the pickup template.
    float _speed = 1;                                         // spin factor: 30 × _speed degrees per second
    Platform::Ref<Platform::ParticleSystem> _particleSystem;  // the burst when collected
    Platform::Ref<Platform::Collider> _collider;              // tag "Coin" or "Key"
    Platform::Ref<Platform::Node> _shadow;

    Platform::Node* Model() const { return _model.Get(); }
    bool IsCollected() const { return _collected; }

    void DestroyPickUp();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Platform::Ref<Platform::Node> _model;  // the first child, found at set-up
    Platform::TweenHandle _scale;
    Platform::TweenHandle _destroy;
    bool _collected = false;
};

}  // namespace Game
