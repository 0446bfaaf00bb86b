// Environment looks: the land around the field, props in three bands (beside the field, behind the
// bots' wall, low ones in front), hills on the horizon and the setting's weather.
#include "game/match/environment_look.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/art/look_parts.h"
#include "game/art/setting_theme.h"
#include "game/match/environment_props.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/render/mesh_kit.h"
#include "platform/render/particle_system.h"
#include "platform/render/procedural_meshes.h"
#include "platform/render/static_bake.h"

namespace Game {
namespace {

using Platform::Color;
using Platform::Node;
using Platform::Vector3;

constexpr float kTau = 6.28318530718f;

// A fixed sequence of numbers in [0, 1): the same setting always looks the same.
struct Dice {
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state % 100000u) / 100000.0f;
    }
    float Between(float a, float b) { return a + (b - a) * Next(); }
};

Node* Spot(Node& root, float x, float z, float yaw) {
    return AddPivot(root, "Prop", {x, 0, z}, {0, yaw, 0});
}

enum class Band { Side, Far, Near };

// Every prop of the setting goes through here: the band decides where and how large.
struct Layout {
    Node& root;
    const SettingTheme& theme;
    Paint& paint;
    LevelSetting setting;
    Dice dice;

    void Place(Node& at, Band band, float size, uint32_t seed) {
        switch (setting) {
            case LevelSetting::Snow:
                if (band == Band::Near || dice.Next() < 0.3f)
                    Props::Drift(at, band == Band::Near ? 0.3f : size * 0.45f, theme, paint);
                else
                    Props::Pine(at, size * 1.5f, theme, paint);
                break;
            case LevelSetting::SharpRocks:
                if (band == Band::Near)
                    Props::Drift(at, 0.28f, theme, paint);
                else
                    Props::SharpRock(at, size, seed, theme, paint);
                break;
            case LevelSetting::Crystals:
                if (band == Band::Near)
                    Props::Drift(at, 0.28f, theme, paint);
                else
                    Props::CrystalCluster(at, size, seed, theme, paint);
                break;
            case LevelSetting::StoneHenge:
                if (band == Band::Near)
                    Props::Drift(at, 0.28f, theme, paint);
                else if (dice.Next() < 0.3f)
                    Props::Boulder(at, size * 0.5f, seed, theme, paint);
                else
                    Props::StandingStone(at, size * 1.1f, seed, theme, paint);
                break;
            case LevelSetting::RoundRocks:
                if (band == Band::Near)
                    Props::Boulder(at, 0.35f, seed, theme, paint);
                else
                    Props::Boulder(at, size, seed, theme, paint);
                break;
        }
    }

    void Sides() {
        for (float side : {-1.0f, 1.0f}) {
            for (int i = 0; i < 10; ++i) {
                const float size = dice.Between(1.0f, 2.2f);
                const float x = side * (kPropSideX + 0.3f + size * 0.5f + dice.Between(0, 3.5f));
                const float z = -0.5f + static_cast<float>(i) * 2.3f + dice.Between(-0.6f, 0.6f);
                Place(*Spot(root, x, z, dice.Between(0, 360)), Band::Side, size,
                      100u + static_cast<uint32_t>(i));
            }
        }
    }

    void Far() {
        for (int i = 0; i < 13; ++i) {
            const float size = dice.Between(1.4f, 3.0f);
            const float x = -12.0f + static_cast<float>(i) * 2.0f + dice.Between(-0.5f, 0.5f);
            const float z = kPropFarZ + 0.6f + size * 0.5f + dice.Between(0, 6.0f);
            Place(*Spot(root, x, z, dice.Between(0, 360)), Band::Far, size, 200u + static_cast<uint32_t>(i));
        }
    }

    void Near(Node& band) {
        for (int i = 0; i < 8; ++i) {
            const float x = -7.0f + static_cast<float>(i) * 2.0f + dice.Between(-0.6f, 0.6f);
            const float z = dice.Between(-3.5f, -1.0f);
            Place(*Spot(band, x, z, dice.Between(0, 360)), Band::Near, 0.3f, 300u + static_cast<uint32_t>(i));
        }
    }

    // A ring of standing stones and trilithons round the field, open towards the camera.
    void StoneRing() {
        constexpr int kStones = 22;
        for (int i = 0; i < kStones; ++i) {
            const float t = kTau * static_cast<float>(i) / kStones;
            const float x = 7.2f * std::cos(t), z = 9.0f + 12.8f * std::sin(t);
            const bool beside = std::abs(x) > kPropSideX + 1.0f, behind = z > kPropFarZ + 1.0f;
            if (z < 0 || (!beside && !behind)) continue;
            const float yaw = -t * 57.2958f + 90.0f;
            Node* at = Spot(root, x, z, yaw);
            if (behind)
                Props::Trilithon(*at, 2.6f, theme, paint);
            else
                Props::StandingStone(*at, 2.4f, 400u + static_cast<uint32_t>(i), theme, paint);
        }
    }

    void Horizon() {
        const Color far = Colors::Mix(theme.terrain, theme.sky, 0.35f);
        for (int i = 0; i < 9; ++i) {
            const float x = -28.0f + static_cast<float>(i) * 7.0f + dice.Between(-2, 2);
            Props::Hill(*Spot(root, x, dice.Between(40, 48), 0), dice.Between(5, 9),
                        i % 2 == 0 ? far : theme.terrain, paint);
        }
    }
};

std::shared_ptr<const Platform::AnimatorController> ScanController() {
    static const std::shared_ptr<const Platform::AnimatorController> controller = [] {
        // The emitter sweeps the sky over the field, so one emitter's flakes fill all of it.
        constexpr int kSteps = 24;
        constexpr float kLength = 2.0f;
        auto clip = std::make_shared<Platform::AnimationClip>("Scan", kLength, true);
        for (int i = 0; i <= kSteps; ++i) {
            const float u = static_cast<float>(i % kSteps) / kSteps;
            clip->AddPosition("Emitter", kLength * static_cast<float>(i) / kSteps,
                              {7.0f * std::sin(kTau * u * 3.0f), 0, 12.0f * std::sin(kTau * u)});
        }
        auto c = std::make_shared<Platform::AnimatorController>();
        c->AddState("Scan", clip);
        return c;
    }();
    return controller;
}

Platform::ParticleSystem* Weather(Node& root, LevelSetting setting) {
    if (setting != LevelSetting::Snow && setting != LevelSetting::SharpRocks &&
        setting != LevelSetting::Crystals)
        return nullptr;
    Node* sky = AddPivot(root, "Weather", {0, 7.5f, 9.0f});
    sky->AddComponent<Platform::Animator>()->SetController(ScanController());
    Node* emitter = AddPivot(*sky, "Emitter", {0, 0, 0});
    auto* ps = emitter->AddComponent<Platform::ParticleSystem>(260);
    ps->loop = true;
    ps->playOnAwake = true;
    ps->duration = 2;
    ps->burstCount = 0;
    ps->emissionRate = 40;
    ps->startLifetime = 6.5f;
    ps->startSpeed = 0.25f;
    ps->speedVariation = 0.8f;
    if (setting == LevelSetting::Crystals) {
        ps->gravity = {0, -0.12f, 0};
        ps->startSize = 0.09f;
        ps->endSize = 0.02f;
        ps->startColor = {0.85f, 0.8f, 1.0f, 1};
        ps->endColor = {0.6f, 0.5f, 1.0f, 0};
    } else {
        ps->gravity = {setting == LevelSetting::SharpRocks ? 0.35f : 0.05f, -0.36f, 0};
        ps->startSize = 0.11f;
        ps->endSize = 0.08f;
        ps->startColor = {1, 1, 1, 0.95f};
        ps->endColor = {1, 1, 1, 0.3f};
    }
    return ps;
}

}  // namespace

EnvironmentLook BuildEnvironmentLook(Node& root, LevelSetting setting) {
    Platform::Engine::ConstructionScope scope;
    const SettingTheme& theme = ThemeOf(setting);
    Paint paint;
    // The low props in front lie under the bottom of the picture but when the view moves: baked
    // apart from the rest, the renderer leaves them out whenever they are out of view.
    Node& scenery = *AddPivot(root, "Scenery", {0, 0, 0});
    Node& foreground = *AddPivot(root, "Foreground", {0, 0, 0});
    // The land beyond the field, a hair below the field's own ground so the two never fight.
    AddPart(scenery, "Land",
            Platform::MeshKit::Cached("land",
                                      [] {
                                          return Platform::ProceduralMeshes::Plane({140, 140});
                                      }),
            paint.Lit(theme.terrain), {0, -0.02f, 20}, Vector3(1.0f));
    Layout layout{scenery, theme, paint, setting, Dice{0x9e3779b9u + static_cast<uint32_t>(setting) * 7919u}};
    if (setting == LevelSetting::StoneHenge) {
        layout.StoneRing();
    } else {
        layout.Sides();
        layout.Far();
    }
    layout.Near(foreground);
    layout.Horizon();
    // A setting always lays out the same scenery, and the level that follows one of its setting is
    // built while the last is still being torn down: the two share one set of meshes.
    const std::string key = "environment/" + std::to_string(static_cast<int>(setting));
    Platform::BakeStatic(scenery, key);
    Platform::BakeStatic(foreground, key + "/foreground");

    EnvironmentLook look;
    look.root = &root;
    look.groundTint = theme.ground;
    look.skyColor = theme.sky;
    look.sunColor = theme.sun;
    look.ambientColor = theme.ambient;
    look.weather = Weather(root, setting);
    return look;
}

}  // namespace Game
