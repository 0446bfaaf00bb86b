// Hole look: a near-black disc just above the ground, a rim of snow lumps, and seven ice shards
// laid over the opening. Below the ground nothing is drawn, so falling ice vanishes into the dark.
#include "game/obstacles/hole_look.h"

#include <cmath>

#include "game/art/effects.h"
#include "game/art/look_parts.h"
#include "game/core/game_layers.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_kit.h"

namespace Game {

using Platform::Node;
using Platform::Vector3;
namespace Kit = Platform::MeshKit;

HoleLook BuildHoleLook(Node& root) {
    Platform::Engine::ConstructionScope scope;
    Paint paint;
    HoleLook look;
    look.root = &root;
    root.SetTag("Hole");
    root.SetLayer(GameLayers::Obstacle);
    auto* trigger = root.AddComponent<Platform::BoxCollider>(
        Vector3(kHoleRadius * 1.9f, 0.6f, kHoleRadius * 1.9f), Vector3(0, -0.15f, 0));
    trigger->SetTrigger(true);
    look.trigger = trigger;

    AddPart(root, "Dark", Kit::Drum(), paint.Unlit({0.04f, 0.06f, 0.12f, 1}), {0, 0.004f, 0},
            {kHoleRadius * 2, 0.004f, kHoleRadius * 2});
    AddPart(root, "Depth", Kit::Drum(), paint.Unlit({0.01f, 0.015f, 0.04f, 1}), {0, 0.006f, 0},
            {kHoleRadius * 1.4f, 0.004f, kHoleRadius * 1.4f});
    auto rim = paint.Lit({0.93f, 0.96f, 1.0f, 1});
    constexpr int kLumps = 12;
    for (int i = 0; i < kLumps; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kLumps;
        const float size = 0.28f + 0.08f * static_cast<float>((i * 5) % 3);
        AddPart(root, "Rim", Kit::Pebble(), rim,
                {(kHoleRadius + 0.05f) * std::cos(a), 0, (kHoleRadius + 0.05f) * std::sin(a)},
                {size, size * 0.45f, size * 0.8f}, {0, -a * 57.3f, 0});
    }

    auto ice = paint.Glass({0.72f, 0.9f, 1.0f, 0.72f});
    auto iceLight = paint.Glass({0.88f, 0.97f, 1.0f, 0.8f});
    for (int i = 0; i < 7; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 6.0f + 0.3f;
        const Vector3 at =
            i == 6 ? Vector3(0, 0.04f, 0) : Vector3(0.4f * std::cos(a), 0.035f, 0.4f * std::sin(a));
        Node* piece =
            AddPivot(root, "Ice", at, {0, 40.0f * static_cast<float>(i), i % 2 == 0 ? 3.0f : -3.0f});
        piece->SetLayer(GameLayers::IgnoreGround);
        auto* body = piece->AddComponent<Platform::RigidBody>();
        body->SetMass(1);
        body->SetKinematic(true);
        // Until the hole opens the cover lies still in the hole's own trigger: out of the world, it
        // is not tested against that trigger every step, nor keeps awake what lands on it.
        body->SetDetectCollisions(false);
        body->SetDrag(1.5f);  // they sink into the dark rather than race away
        piece->AddComponent<Platform::BoxCollider>(Vector3(0.36f, 0.06f, 0.36f));
        AddPart(*piece, "Shard", Kit::Shard(static_cast<uint32_t>(i + 1)), i % 3 == 0 ? iceLight : ice,
                {0, 0, 0}, {i == 6 ? 0.62f : 0.52f, 0.35f, i == 6 ? 0.62f : 0.52f});
        look.icesRb.push_back(body);
    }
    Node* burst = AddPivot(root, "Shards", {0, 0.1f, 0});
    look.shardBurst = Effects::MakeShardBurst(*burst);
    return look;
}

}  // namespace Game
