// Names the game's layers and says which pairs collide.
#include "game/core/game_layers.h"

#include "platform/physics/layers.h"
#include "platform/physics/physics.h"

namespace Game {

void DefineGameLayers() {
    using Platform::Layers;
    using Platform::Physics;
    Layers::Define(GameLayers::Body, "Body");
    Layers::Define(GameLayers::Wall, "Wall");
    Layers::Define(GameLayers::EnemyField, "EnemyField");
    Layers::Define(GameLayers::Ragdoll, "Ragdoll");
    Layers::Define(GameLayers::IgnoreGround, "IgnoreGround");
    Layers::Define(GameLayers::Ground, "Ground");
    Layers::Define(GameLayers::Fighter, "Fighter");
    Layers::Define(GameLayers::SnowBall, "SnowBall");
    Layers::Define(GameLayers::Pickup, "Pickup");
    Layers::Define(GameLayers::Obstacle, "Obstacle");

    for (int layer = 0; layer < Layers::Count; ++layer) {
        // The enemy-field cover is only for the drag ray: it touches nothing, so it costs no contacts.
        Physics::IgnoreLayerCollision(GameLayers::EnemyField, layer, true);
        // Grab colliders are only for the touch ray.
        Physics::IgnoreLayerCollision(GameLayers::Body, layer, true);
    }
    // A fighter lost in a hole falls through the ground.
    Physics::IgnoreLayerCollision(GameLayers::IgnoreGround, GameLayers::Ground, true);
    // Rag-doll bones do not fight the own bodies they hang under, nor each other's owners.
    Physics::IgnoreLayerCollision(GameLayers::Ragdoll, GameLayers::Fighter, true);
    Physics::IgnoreLayerCollision(GameLayers::IgnoreGround, GameLayers::Fighter, true);
    // Snowballs fly through one another.
    Physics::IgnoreLayerCollision(GameLayers::SnowBall, GameLayers::SnowBall, true);
    // The halfway divider keeps each side's fighters on their own half and nothing else: no cast sees
    // it, no snowball or rag doll meets it.
    for (int layer = 0; layer < Layers::Count; ++layer)
        Physics::IgnoreLayerCollision(GameLayers::Halfway, layer, layer != GameLayers::Fighter);
}

}  // namespace Game
