// The looks' stage: engine systems, the field, walls, camera and light.
#include "tests/game/support/look_stage.h"

#include <memory>

#include "game/art/setting_theme.h"
#include "game/core/game_layers.h"
#include "game/match/environment_look.h"
#include "platform/animation/animation_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null/null_backend.h"
#include "platform/render/procedural_meshes.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween_manager.h"

namespace Testing {

using namespace Platform;

// Makes a small field on which looks can be placed and drawn without loading the game scene. After
// SetUp a test calls BuildField, then one of the camera methods, then Root for the things to show.
// The order matters because BuildField leaves its sky colour in _sky and CameraAt copies it into
// the new camera. ClearScene empties the scene for another shot, while the systems and the last
// sky stay.
void LookStage::SetUp() {
    EngineFixture::SetUp();
    engine().AddSystem<PhysicsWorld>();
    engine().AddSystem<TweenManager>(engine().GetClocks());
    engine().AddSystem<AnimationSystem>();
    engine().AddSystem<Renderer>(std::make_unique<NullBackend>());
    Game::DefineGameLayers();
}

void LookStage::ClearScene() {
    // Destroyed at once and not at the end of the frame, so the next shot can be built right away
    // without the old camera, light or colliders beside it.
    for (Node* node : engine().ActiveScene().RootNodes()) DestroyImmediate(node);
}

Camera* LookStage::CameraAt(const Vector3& eye, const Vector3& target, float fov) {
    Node* node = CreateNode("Camera");
    node->SetTag("MainCamera");
    node->SetPosition(eye);
    node->LookAt(target);
    auto* camera = node->AddComponent<Camera>();
    camera->fieldOfView = fov;
    camera->backgroundColor = _sky;
    return camera;
}

Camera* LookStage::ReferenceCamera() {
    // The eye is 15 up and 14 behind the target (from -5.5 to 8.5), so the view looks down at
    // about 47 degrees.
    return CameraAt({0, 15, -5.5f}, {0, 0, 8.5f}, 55);
}

Node* LookStage::Root(const std::string& name, const Vector3& at, float yaw) {
    Node* node = CreateNode(name);
    node->SetPosition(at);
    node->SetRotation(EulerDegrees(0, yaw, 0));
    return node;
}

void LookStage::BuildField(Game::LevelSetting setting, bool withEnvironment) {
    const Game::SettingTheme& theme = Game::ThemeOf(setting);
    // The theme's colours are the starting values; with an environment all four are replaced by
    // those its builder returns, so ground, sky and light match its props.
    Color sky = theme.sky, sun = theme.sun, ambient = theme.ambient, ground = theme.ground;
    if (withEnvironment) {
        const Game::EnvironmentLook env = Game::BuildEnvironmentLook(*CreateNode("Environment"), setting);
        sky = env.skyColor;
        sun = env.sunColor;
        ambient = env.ambientColor;
        ground = env.groundTint;
    }
    Node* groundNode = CreateNode("Ground");
    groundNode->SetTag("Ground");
    groundNode->SetLayer(Game::GameLayers::Ground);
    groundNode->SetPosition({0, 0, 9});
    groundNode->AddComponent<MeshRenderer>(ProceduralMeshes::Plane({9.2f, 19.2f}), Material::Lit(ground));
    // The box is 1 thick and sunk by 0.5, which puts its top at y = 0, level with the visible
    // plane. It is far wider than the 9.2 by 19.2 plane, so things thrown over the walls still
    // land.
    groundNode->AddComponent<BoxCollider>(Vector3(60, 1, 60), Vector3(0, -0.5f, 0));
    const Color wall{0.82f, 0.88f, 0.97f, 1};
    auto addWall = [&](Vector3 at, Vector3 size) {
        Node* w = CreateNode("Wall");
        w->SetTag("Wall");
        w->SetLayer(Game::GameLayers::Wall);
        w->SetPosition(at);
        w->AddComponent<MeshRenderer>(ProceduralMeshes::Box(size), Material::Lit(wall));
        w->AddComponent<BoxCollider>(size);
    };
    // The four walls meet flush at the corners. The side walls' outer faces are at 4.3 + 0.15 =
    // 4.45, half of the end walls' 8.9, and their length of 18.9 runs from -0.45 to 18.45, the
    // outer faces of the end walls. All stand on the ground and reach y = 0.4.
    addWall({-4.3f, 0.2f, 9}, {0.3f, 0.4f, 18.9f});
    addWall({4.3f, 0.2f, 9}, {0.3f, 0.4f, 18.9f});
    addWall({0, 0.2f, 18.3f}, {8.9f, 0.4f, 0.3f});
    addWall({0, 0.2f, -0.3f}, {8.9f, 0.4f, 0.3f});
    Node* halfway = CreateNode("Halfway");
    // Half the line's thickness of 0.01 lifts it to lie on the ground, so its top is not in the
    // same plane as the ground and does not flicker against it.
    halfway->SetPosition({0, 0.005f, 9});
    halfway->AddComponent<MeshRenderer>(ProceduralMeshes::Box({8, 0.01f, 0.08f}),
                                        Material::Unlit({0.7f, 0.8f, 0.95f, 1}));

    Node* sunNode = CreateNode("Sun");
    sunNode->SetRotation(LookRotation(SafeNormalize(Vector3(0.35f, -1.0f, 0.55f))));
    auto* light = sunNode->AddComponent<DirectionalLight>();
    light->color = sun;
    // The ambient light belongs to the renderer and not to a node, so ClearScene leaves it as it
    // is until the next BuildField.
    Renderer::Current()->ambientColor = ambient;
    _sky = sky;
}

}  // namespace Testing
