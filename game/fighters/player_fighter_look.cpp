// Player fighter look: a skin's colours and accessory on the common rig, and the held mode's parts.
#include "game/fighters/player_fighter_look.h"

#include "game/art/effects.h"
#include "game/core/game_layers.h"
#include "game/fighters/accessories.h"
#include "game/fighters/fighter_animation.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_kit.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace Game {
namespace {

using Platform::Color;
using Platform::Node;
using Platform::Vector3;
namespace Kit = Platform::MeshKit;

// Builds a player's fighter by turning a skin into a body style, having the common rig built from
// it, and hanging the player-only parts on the same root. The rig comes first because the helpers
// after it read the root and body it fills in. One Paint serves the rig and the parts, and one
// construction scope spans the whole build. The bar and the hint start inactive and the ring
// starts disabled, and the look keeps pointers through which they can be switched on.
constexpr float kBarX = 0.7f;

// The mittens take the scarf's colour, and the beanie is left out when the accessory takes the
// hat's place. Boots are set for legendary skins only; other skins keep the default of BodyStyle.
BodyStyle StyleOf(const SkinLook& skin) {
    BodyStyle s;
    s.jacket = skin.jacket;
    s.trousers = skin.trousers;
    s.hat = skin.hat;
    s.scarf = skin.scarf;
    s.face = skin.face;
    s.mittens = skin.scarf;
    s.beanie = !AccessoryReplacesHat(skin.accessory);
    s.legendary = skin.legendary;
    if (skin.legendary) s.boots = Colors::Darker(Colors::kGold, 0.35f);
    return s;
}

// A thermometer: a stand from the ground, a back plate over the charge's span and a fill hung
// from the marker. The fill reaches down the whole span, so below the span's bottom it is inside
// the stand (and under the ground), and above the marker there is none: it shows the charge
// without anything scaling it.
void BuildPowerBar(PlayerFighterLook& look, Paint& paint) {
    Node* bar = AddPivot(*look.root, "PowerBar", {0, 0, 0});
    // 2.16 - 0.5 = 1.66, the marker's whole travel; the back plate and the fill are both this
    // long.
    const float span = kPowerBarTopY - kPowerBarRestY;
    auto frame = paint.Lit({0.16f, 0.2f, 0.3f, 1});
    AddPart(*bar, "Stand", Kit::Cube(), frame, {kBarX, kPowerBarRestY * 0.5f, 0},
            {0.27f, kPowerBarRestY, 0.22f});
    AddPart(*bar, "Bulb", Kit::Pebble(), paint.Unlit({1.0f, 0.42f, 0.12f, 1}),
            {kBarX, kPowerBarRestY, -0.04f}, Vector3(0.34f));
    AddPart(*bar, "Back", Kit::Cube(), frame, {kBarX, kPowerBarRestY + span * 0.5f, 0.09f},
            {0.27f, span, 0.05f});
    AddPart(*bar, "Cap", Kit::Pebble(), frame, {kBarX, kPowerBarTopY + 0.02f, 0.04f}, {0.27f, 0.16f, 0.14f});
    auto tick = paint.Unlit({1, 1, 1, 0.9f});
    // Quarter marks of the charge, at heights 0.915, 1.33 and 1.745.
    for (float f : {0.25f, 0.5f, 0.75f})
        AddPart(*bar, "Tick", Kit::Cube(), tick, {kBarX + 0.14f, kPowerBarRestY + span * f, 0.04f},
                {0.07f, 0.035f, 0.05f});

    // The marker stays at x 0 and its parts carry kBarX, so only its local y has to change. At
    // rest the fill runs from 0.5 down to -1.16; at full charge it runs from 2.16 down to 0.5,
    // exactly covering the back plate.
    Node* marker = AddPivot(*bar, "Marker", {0, kPowerBarRestY, 0});
    AddPart(*marker, "Fill", Kit::Cube(), paint.Unlit({1.0f, 0.62f, 0.15f, 1}), {kBarX, -span * 0.5f, 0},
            {0.17f, span, 0.14f});
    AddPart(*marker, "Knob", Kit::Pebble(), paint.Unlit({1.0f, 0.97f, 0.8f, 1}), {kBarX, 0, -0.03f},
            {0.3f, 0.14f, 0.22f});
    bar->SetActive(false);
    look.powerBarGO = bar;
    look.powerBar = marker;
}

void BuildAimingLine(PlayerFighterLook& look) {
    Node* node = AddPivot(*look.root, "AimingLine", {0, 0, 0});
    auto* line = node->AddComponent<Platform::LineRenderer>();
    line->material = Platform::Material::Transparent(kAimingLineStartColor);
    // Colours on this material are raw 0-255 values, so the scale brings them into 0-1: an alpha
    // of 69 is drawn as about 0.27.
    line->material->SetColorScale(1.0f / 255.0f);
    line->startWidth = 0.3f;
    line->endWidth = 0.18f;
    // The points are world positions, so the line does not follow its node: they have to be set
    // again whenever the fighter or the aim moves.
    line->useWorldSpace = true;
    line->SetPositionCount(2);
    look.aimingLine = line;

    Node* ringNode = AddPivot(*look.root, "AimRing", {0, 0, 0});
    auto* ring = ringNode->AddComponent<Platform::LineRenderer>();
    ring->material = Platform::Material::Transparent({90, 255, 110, 230});
    ring->material->SetColorScale(1.0f / 255.0f);
    ring->SetWidth(0.12f);
    ring->useWorldSpace = true;
    ring->SetPositionCount(kAimRingPoints);
    ring->SetEnabled(false);
    look.aimRing = ring;
}

// A bouncing arrow over the head pointing down at the fighter: "this one".
void BuildHintMarker(PlayerFighterLook& look, Paint& paint) {
    Node* hint = AddPivot(*look.root, "Hint", {0, kFighterHeight + 0.75f, 0});
    hint->AddComponent<Platform::Animator>()->SetController(FighterAnimation::BounceController());
    Node* bob = AddPivot(*hint, "Bob", {0, 0, 0});
    auto yellow = paint.Unlit({1.0f, 0.84f, 0.2f, 1});
    AddPart(*bob, "Arrow", Kit::Spike(), yellow, {0, 0, 0}, {0.62f, 0.5f, 0.62f}, {180, 0, 0});
    AddPart(*bob, "Shaft", Kit::Drum(), yellow, {0, 0.45f, 0}, {0.28f, 0.42f, 0.28f});
    AddPart(*bob, "Rim", Kit::Ring(0.22f), paint.Unlit(Colors::kWhite), {0, 0.26f, 0}, {0.66f, 0.5f, 0.66f});
    hint->SetActive(false);
    look.canvas = hint;
}

// The disc hangs on the root and stays flat at the fighter's feet, lifted a little so that it does
// not lie in the ground's plane. The sparkles hang on the torso and go where the body goes.
void BuildLegendaryGlow(PlayerFighterLook& look, Paint& paint) {
    AddPart(*look.root, "Glow", Kit::Drum(), paint.Glass({1.0f, 0.85f, 0.3f, 0.35f}), {0, 0.015f, 0},
            {1.3f, 0.01f, 1.3f});
    Node* sparkles = AddPivot(*look.body.torso, "Sparkles", {0, 0, 0});
    look.sparkles = Effects::MakeGoldSparkle(*sparkles);
}

}  // namespace

PlayerFighterLook BuildPlayerFighterLook(Node& root, const SkinLook& skin) {
    Platform::Engine::ConstructionScope scope;
    Paint paint;
    RigOptions options;
    options.style = StyleOf(skin);
    options.tag = "Player";
    options.facesForward = true;
    PlayerFighterLook look;
    // Assigns only the FighterRig part of the look; the player's own fields keep their null
    // defaults until they are filled below.
    static_cast<FighterRig&>(look) = BuildFighterRig(root, options, paint);
    AddAccessory(*look.body.head, *look.body.torso, skin, paint);
    // Taken again because the rig made its list before the accessory was painted, and taken here
    // so that materials first painted for the bar, the hint or the glow stay out of it.
    look.materials = paint.All();

    // The grab capsule needs a node of its own because the root is already on layer Fighter. Its
    // radius is 0.62 against the main collider's 0.34, which makes the fighter easier to touch.
    Node* grab = AddPivot(root, "Grab", {0, 0, 0});
    grab->SetLayer(GameLayers::Body);
    look.grabCollider = grab->AddComponent<Platform::CapsuleCollider>(0.62f, 2.0f, Vector3(0, 0.9f, 0));

    Node* aura = AddPivot(root, "Aura", {0, 0.1f, 0});
    look.auraParticle = Effects::MakeAura(*aura);
    BuildPowerBar(look, paint);
    BuildAimingLine(look);
    BuildHintMarker(look, paint);
    if (skin.legendary) BuildLegendaryGlow(look, paint);
    // Every part of the look in one draw, each posed by its own node.
    root.AddComponent<Platform::SkinnedMeshRenderer>()->Gather();
    return look;
}

}  // namespace Game
