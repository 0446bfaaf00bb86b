// The coin and the key lying on the field: a spinning model, a sparkle burst, a shadow, a trigger.
#pragma once

namespace Platform {
class Collider;
class Node;
class ParticleSystem;
}  // namespace Platform

namespace Game {

struct PickUpLook {
    Platform::Node* root = nullptr;  // tag "Coin" or "Key", layer "Pickup"; spins about its up axis
    // `_model`: the root's first child; it pulses and is hidden when collected.
    Platform::Node* model = nullptr;
    // `_particleSystem`: the burst when collected (beside the model, so hiding the model keeps it).
    Platform::ParticleSystem* particleSystem = nullptr;
    Platform::Node* shadow = nullptr;        // `_shadow`: a blob shadow on the ground below
    Platform::Collider* collider = nullptr;  // `_collider`: a trigger on the root
};

// The game places pickups 1 above the ground: the models are centred on the root.
PickUpLook BuildCoinLook(Platform::Node& root);
PickUpLook BuildKeyLook(Platform::Node& root);

}  // namespace Game
