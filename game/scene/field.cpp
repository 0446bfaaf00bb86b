// The field: plain colliders for the rules, a snow ground to stand on, and the scene's points.
#include "game/scene/field.h"

#include "game/core/game_layers.h"
#include "game/match/camera_controller.h"
#include "game/match/field_framing.h"
#include "game/match/level_manager.h"
#include "game/scene/wiring.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_meshes.h"

namespace Game {

namespace {
using namespace Platform;
using namespace FieldSize;

// The walls stand tall and unseen: they stop fighters and snowballs, and the drag ray over them at any
// height. The environment draws what frames the field. The near one stays low: the camera looks over
// it, and the ground in front of it is the un-touch field's.
constexpr float kWallHeight = 20.0f;
constexpr float kNearWallHeight = 1.0f;

Node* Box(const char* name, const char* tag, int layer, Vector3 centre, Vector3 size, bool trigger = false) {
    Node* node = CreateNode(name);
    node->SetTag(tag);
    node->SetLayer(layer);
    node->SetPosition(centre);
    node->AddComponent<BoxCollider>(size)->SetTrigger(trigger);
    return node;
}

Wiring::FieldPoints Points() {
    Wiring::FieldPoints points;
    for (float z : {12.0f, 15.5f})
        for (float x : {-2.6f, 0.0f, 2.6f}) points.bots.push_back({x, 0, z});
    points.fighters = {Vector3(0, 0, 3.5f), Vector3(-2.4f, 0, 4.5f), Vector3(2.4f, 0, 4.5f)};
    points.botsSpawn = {0, 0, kLength + 2.5f};
    points.fightersSpawn = {0, 0, -2.0f};
    points.botObstacles = {Vector3(-2, 0, 10.8f), Vector3(2, 0, 10.8f), Vector3(0, 0, 13.8f),
                           Vector3(-2.8f, 0, 16.5f), Vector3(2.8f, 0, 16.5f)};
    points.fighterObstacles = {Vector3(-2, 0, 7.2f), Vector3(2, 0, 7.2f), Vector3(0, 0, 6.2f)};
    for (float z : {6.0f, 10.0f, 13.0f, 16.0f})
        for (float x : {-2.8f, 0.0f, 2.8f}) points.coins.push_back({x, 0, z});
    points.holes = {Vector3(-2.2f, 0, 5.6f), Vector3(2.2f, 0, 5.6f), Vector3(-1.1f, 0, 2.2f),
                    Vector3(1.1f, 0, 2.2f)};
    return points;
}
}  // namespace

FieldParts BuildField(LevelManager& levels) {
    FieldParts parts;
    Node* ground = Box("Ground", "Ground", GameLayers::Ground, {0, -0.5f, kHalfway}, {40, 1, 60});
    // The field's own ground lies a hair below y = 0 (the aiming line is drawn on the ground itself),
    // and the environment's land beyond it a little lower still.
    Node* court = CreateNode("Court", ground);
    court->SetLocalPosition({0, 0.49f, 0});
    parts.ground =
        court->AddComponent<MeshRenderer>(ProceduralMeshes::Plane({2 * kHalfWidth + 0.4f, kLength + 0.4f}),
                                          Material::Lit({0.97f, 0.99f, 1.0f, 1}));
    Node* line = CreateNode("Halfway", ground);
    line->SetLocalPosition({0, 0.495f, 0});
    line->AddComponent<MeshRenderer>(ProceduralMeshes::Plane({2 * kHalfWidth, 0.1f}),
                                     Material::Lit({0.45f, 0.62f, 0.92f, 1}));
    // Low snow banks along the field's edges show where the walls stand.
    const Color bank{0.93f, 0.96f, 1.0f, 1};
    for (float side : {-1.0f, 1.0f}) {
        Node* edge = CreateNode("Bank", ground);
        edge->SetLocalPosition({side * (kHalfWidth + 0.3f), 0.65f, 0});
        edge->AddComponent<MeshRenderer>(ProceduralMeshes::Box({0.6f, 0.3f, kLength + 1.2f}),
                                         Material::Lit(bank));
    }
    for (float z : {-0.3f, kLength + 0.3f}) {
        Node* edge = CreateNode("Bank", ground);
        edge->SetLocalPosition({0, 0.65f, z - kHalfway});
        edge->AddComponent<MeshRenderer>(ProceduralMeshes::Box({2 * kHalfWidth + 1.2f, 0.3f, 0.6f}),
                                         Material::Lit(bank));
    }

    const float wallY = kWallHeight / 2;
    Box("WallLeft", "Wall", GameLayers::Wall, {-kHalfWidth - 0.5f, wallY, kHalfway},
        {1, kWallHeight, kLength + 2});
    Box("WallRight", "Wall", GameLayers::Wall, {kHalfWidth + 0.5f, wallY, kHalfway},
        {1, kWallHeight, kLength + 2});
    Box("WallNear", "Wall", GameLayers::Wall, {0, kNearWallHeight / 2, -0.5f},
        {2 * kHalfWidth + 2, kNearWallHeight, 1});
    parts.wallBehindBots = Box("WallBehindBots", "Wall", GameLayers::Wall, {0, wallY, kLength + 0.5f},
                               {2 * kHalfWidth + 2, kWallHeight, 1});
    parts.wallBehindBots->SetActive(false);
    // Each side keeps to its half: runners turn back from it as from a wall.
    Box("Halfway", "Wall", GameLayers::Halfway, {0, 1.5f, kHalfway}, {2 * kHalfWidth + 2, 3, 0.2f});
    // The enemy half, as high as the walls, so no drag can reach into it over the bots.
    Box("EnemyField", "Untagged", GameLayers::EnemyField, {0, wallY, (kHalfway + kLength + 40) / 2},
        {2 * kHalfWidth + 2, kWallHeight, kLength + 40 - kHalfway}, true);
    // The ground in front of the field and the strip of it under the banner at the screen's foot: no
    // dragging a fighter there. Its far edge follows the banner's top, which depends on the screen.
    parts.unTouchField =
        Box("UnTouchField", "Untagged", GameLayers::Wall, {0, 0.1f, -2.75f}, {30, 0.2f, 7}, true);
    levels._unTouchField = parts.unTouchField;

    Node* cameraNode = CreateNode("Main Camera");
    cameraNode->SetTag("MainCamera");
    parts.camera = cameraNode->AddComponent<Camera>();
    parts.camera->backgroundColor = {0.72f, 0.85f, 0.96f, 1};
    cameraNode->AddComponent<AudioListener>();
    parts.cameraController = cameraNode->AddComponent<CameraController>();
    // The banner takes a larger share of a wider screen's height, so it covers more of the field.
    parts.cameraController->_posesForUnTouchField = {Vector3(0, 0.1f, -2.8f), Vector3(0, 0.1f, -2.75f),
                                                     Vector3(0, 0.1f, -2.65f)};
    cameraNode->AddComponent<FieldFraming>();

    Node* sun = CreateNode("Sun");
    sun->SetRotation(LookRotation(SafeNormalize(Vector3(0.35f, -1.0f, 0.55f))));
    parts.sun = sun->AddComponent<DirectionalLight>();

    Wiring::WireFieldPoints(levels, Points(), CreateNode("Points"));
    return parts;
}

}  // namespace Game
