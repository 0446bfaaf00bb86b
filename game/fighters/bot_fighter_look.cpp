// Bot looks: the common rig facing the player, goggles, a bobble, and the boss counter's plate.
#include "game/fighters/bot_fighter_look.h"

#include <array>

#include "game/fighters/fighter_skeleton.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/render/mesh_kit.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/text_mesh.h"

namespace Game {
namespace {

using Platform::Node;
using Platform::Vector3;
namespace Kit = Platform::MeshKit;

const std::array<BotStyle, 4> kStyles = {{
    {"Frost",
     {0.3f, 0.56f, 0.95f, 1},
     {0.17f, 0.24f, 0.5f, 1},
     {0.88f, 0.94f, 1.0f, 1},
     {0.55f, 0.86f, 1.0f, 1},
     {0.86f, 0.92f, 1.0f, 1}},
    {"Violet",
     {0.56f, 0.33f, 0.86f, 1},
     {0.27f, 0.17f, 0.45f, 1},
     {0.32f, 0.22f, 0.58f, 1},
     {0.82f, 0.64f, 1.0f, 1},
     {0.9f, 0.88f, 1.0f, 1}},
    {"Glacier",
     {0.2f, 0.68f, 0.8f, 1},
     {0.11f, 0.29f, 0.4f, 1},
     {0.95f, 0.98f, 1.0f, 1},
     {0.22f, 0.36f, 0.78f, 1},
     {0.85f, 0.95f, 1.0f, 1}},
    {"Midnight",
     {0.22f, 0.26f, 0.62f, 1},
     {0.12f, 0.13f, 0.3f, 1},
     {0.46f, 0.66f, 1.0f, 1},
     {0.62f, 0.45f, 0.96f, 1},
     {0.84f, 0.88f, 1.0f, 1}},
}};

void BuildBossCounter(BotFighterLook& look, Paint& paint) {
    // Its node turns to face the camera: the plate lies across its z axis, the text in front of it.
    Node* parent = AddPivot(*look.root, "BossCounter", {0, kFighterHeight + 0.6f, 0});
    AddPart(*parent, "Plate", Kit::Ball(), paint.Unlit({0.1f, 0.12f, 0.25f, 1}), {0, 0, 0},
            {1.15f, 0.56f, 0.06f});
    AddPart(*parent, "Badge", Kit::Star(5, 0.45f), paint.Unlit({1.0f, 0.35f, 0.3f, 1}),
            {-0.62f, 0.03f, 0.02f}, {0.32f, 0.32f, 0.05f});
    Node* text = AddPivot(*parent, "Counter", {0.06f, 0, 0.06f});
    auto* counter = text->AddComponent<Platform::TextMesh>();
    counter->SetText("0/3");
    counter->characterSize = 0.46f;
    counter->fontSize = 64;
    counter->color = {1, 1, 1, 1};
    counter->outlineColor = {0.05f, 0.05f, 0.15f, 1};
    counter->outlineWidth = 3;
    parent->SetActive(false);
    look.healthCounterParent = parent;
    look.healthCounter = counter;
}

}  // namespace

std::span<const BotStyle> BotStyles() {
    return kStyles;
}

BotFighterLook BuildBotFighterLook(Node& root, const BotStyle& style) {
    Platform::Engine::ConstructionScope scope;
    Paint paint;
    RigOptions options;
    options.style.jacket = style.jacket;
    options.style.trousers = style.trousers;
    options.style.hat = style.hat;
    options.style.scarf = style.scarf;
    options.style.face = style.face;
    options.style.mittens = style.scarf;
    options.style.boots = Colors::Darker(style.trousers, 0.3f);
    options.style.goggles = true;
    options.tag = "Bot";
    options.facesForward = false;
    BotFighterLook look;
    static_cast<FighterRig&>(look) = BuildFighterRig(root, options, paint);
    // A crest of icicles on the hat: no skin wears one, so it marks a bot from any side.
    const float c = FighterSkeleton::kHeadCentre;
    auto ice = paint.Unlit({0.78f, 0.96f, 1.0f, 1});
    AddPart(*look.body.head, "Icicle", Kit::Gem(5), ice, {0, c + 0.28f, -0.02f}, {0.12f, 0.34f, 0.12f});
    for (float x : {-1.0f, 1.0f})
        AddPart(*look.body.head, "Icicle", Kit::Gem(5), ice, {0.11f * x, c + 0.24f, -0.02f},
                {0.09f, 0.22f, 0.09f}, {0, 0, -28 * x});
    AddPart(*look.body.head, "Stripe", Kit::Ring(0.12f), paint.Lit(style.scarf), {0, c + 0.2f, -0.01f},
            {0.56f, 0.5f, 0.56f});
    look.materials = paint.All();
    BuildBossCounter(look, paint);
    // Every part of the look in one draw, each posed by its own node.
    root.AddComponent<Platform::SkinnedMeshRenderer>()->Gather();
    return look;
}

}  // namespace Game
