// PickUp: the spin, the pulse and the collection.
#include "game/obstacles/pick_up.h"

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"

namespace Game {

// The whole node turns each frame while a yoyo tween pulses only its first child, the model.
// Without a child there is no pulse, but the spin goes on. Collecting stops the pulse, disables
// the collider, hides model and shadow, and leaves the node to be removed later.
void PickUp::Start() {
    Platform::Node& node = GetNode();
    if (node.ChildCount() == 0) return;
    _model = Platform::Ref<Platform::Node>(node.Child(0));
    _scale = Platform::Tweens::Scale(_model, _model->LocalScale() * kPulseScale, kPulseSeconds,
                                     Platform::TweenOptions()
                                         .SetEase(Platform::Ease::Linear)
                                         .SetClock(Platform::TweenClock::Scaled)
                                         .SetYoyo());
}

void PickUp::Update() {
    Platform::Node& node = GetNode();
    const float degrees = kDegreesPerSecond * Platform::Time::DeltaTime() * _speed;
    node.SetLocalRotation(node.LocalRotation() *
                          glm::angleAxis(glm::radians(degrees), Platform::Vectors::Up));
}

void PickUp::DestroyPickUp() {
    _collected = true;
    Platform::Tweens::Kill(_scale);
    if (Platform::ParticleSystem* burst = _particleSystem.Get()) burst->Play();
    if (Platform::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    if (Platform::Node* model = _model.Get()) model->SetActive(false);
    if (Platform::Node* shadow = _shadow.Get()) shadow->SetActive(false);
    // The node stays for another second so the burst can play out; on the unscaled clock, slowed
    // or stopped game time does not hold up the removal.
    _destroy = Platform::Tweens::DelayedCall(
        kRemoveDelay, [this] { Platform::Destroy(&GetNode()); }, Platform::TweenClock::Unscaled);
}

void PickUp::OnDestroy() {
    Platform::Tweens::Kill(_scale);
    // The delayed call captures `this`, so it must not outlive the component.
    Platform::Tweens::Kill(_destroy);
}

}  // namespace Game
