// Pickup looks: a fat gold coin with a star, and an ice-blue key with a gold gem, each upright so
// its spin flashes its face at the camera.
#include "game/obstacles/pickup_looks.h"

#include "game/art/effects.h"
#include "game/art/look_parts.h"
#include "game/core/game_layers.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/mesh_kit.h"

namespace Game {
namespace {

using Platform::Color;
using Platform::Node;
using Platform::Vector3;
namespace Kit = Platform::MeshKit;

// The model first, as the pickup finds its model as its first child.
PickUpLook Begin(Node& root, const char* tag) {
    PickUpLook look;
    look.root = &root;
    root.SetTag(tag);
    root.SetLayer(GameLayers::Pickup);
    look.model = AddPivot(root, "Model", {0, 0, 0});
    return look;
}

void Finish(PickUpLook& look, const Color& sparkle, float shadowRadius) {
    Node& root = *look.root;
    Node* burst = AddPivot(root, "Burst", {0, 0, 0});
    look.particleSystem = Effects::MakeSparkleBurst(*burst, sparkle);
    look.shadow = AddPivot(root, "Shadow", {0, 0, 0});
    auto* shadow = look.shadow->AddComponent<Platform::BlobShadow>();
    shadow->radius = shadowRadius;
    shadow->opacity = 0.3f;
    // Generous, so a ball that only grazes it still collects it.
    auto* trigger = root.AddComponent<Platform::SphereCollider>(0.45f);
    trigger->SetTrigger(true);
    look.collider = trigger;
}

}  // namespace

PickUpLook BuildCoinLook(Node& root) {
    Platform::Engine::ConstructionScope scope;
    Paint paint;
    PickUpLook look = Begin(root, "Coin");
    Node& model = *look.model;
    AddPart(model, "Disc", Kit::Drum(), paint.Lit(Colors::kGold), {0, 0, 0}, {0.7f, 0.12f, 0.7f}, {90, 0, 0});
    AddPart(model, "Face", Kit::Drum(), paint.Lit({0.95f, 0.66f, 0.12f, 1}), {0, 0, 0}, {0.54f, 0.14f, 0.54f},
            {90, 0, 0});
    AddPart(model, "Rim", Kit::Ring(0.14f), paint.Lit({1.0f, 0.88f, 0.4f, 1}), {0, 0, 0},
            {0.72f, 0.9f, 0.72f}, {90, 0, 0});
    AddPart(model, "Star", Kit::Star(5, 0.45f), paint.Unlit({1.0f, 0.95f, 0.6f, 1}), {0, 0, 0},
            {0.36f, 0.36f, 0.17f});
    Finish(look, {1.0f, 0.9f, 0.4f, 1}, 0.3f);
    return look;
}

PickUpLook BuildKeyLook(Node& root) {
    Platform::Engine::ConstructionScope scope;
    Paint paint;
    PickUpLook look = Begin(root, "Key");
    // A key is slim: drawn larger than the coin so it reads as well.
    Node& model = *AddPivot(*look.model, "Key", {0, 0, 0});
    model.SetLocalScale(Platform::Vector3(1.45f));
    auto metal = paint.Lit({0.55f, 0.86f, 1.0f, 1});
    auto edge = paint.Lit({0.38f, 0.66f, 0.92f, 1});
    AddPart(model, "Bow", Kit::Ring(0.28f), metal, {0, 0.2f, 0}, {0.36f, 0.6f, 0.36f}, {90, 0, 0});
    AddPart(model, "Gem", Kit::Ball(), paint.Unlit(Colors::kGold), {0, 0.2f, 0}, {0.12f, 0.12f, 0.08f});
    AddPart(model, "Shaft", Kit::Cube(), metal, {0, -0.1f, 0}, {0.08f, 0.46f, 0.07f});
    AddPart(model, "Collar", Kit::Cube(), edge, {0, 0.03f, 0}, {0.14f, 0.04f, 0.09f});
    AddPart(model, "Tooth", Kit::Cube(), edge, {0.07f, -0.28f, 0}, {0.12f, 0.06f, 0.06f});
    AddPart(model, "Tooth", Kit::Cube(), edge, {0.06f, -0.17f, 0}, {0.09f, 0.05f, 0.06f});
    Finish(look, {0.7f, 0.95f, 1.0f, 1}, 0.25f);
    return look;
}

}  // namespace Game
