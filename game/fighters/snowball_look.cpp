// Snowball look: one mesh per radius, shared by every snowball.
#include "game/fighters/snowball_look.h"

#include <string>

#include "game/core/game_layers.h"
#include "platform/engine/node.h"
#include "platform/render/mesh_kit.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_meshes.h"

namespace Game {

SnowBallLook BuildSnowBallLook(Platform::Node& root, float radius) {
    root.SetLayer(GameLayers::SnowBall);
    auto mesh = Platform::MeshKit::Cached("snowball" + std::to_string(radius), [radius] {
        return Platform::ProceduralMeshes::Rock(11, radius, 0.14f);
    });
    // Snow in shade is blue: a touch of it keeps the ball apart from the white ground.
    SnowBallLook look;
    look.root = &root;
    look.renderer =
        root.AddComponent<Platform::MeshRenderer>(mesh, Platform::Material::Lit({0.97f, 0.98f, 1.0f, 1}));
    look.radius = radius;
    return look;
}

}  // namespace Game
