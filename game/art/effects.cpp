// Effect presets and one-shot spawns. Particles are soft camera-facing dots: weight comes from
// size, speed, gravity and a quick fade, not from their number.
#include "game/art/effects.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"
#include "platform/render/particle_system.h"

namespace Game::Effects {
namespace {

using Platform::Color;
using Platform::Node;
using Platform::ParticleSystem;
using Platform::Vector3;

// Keeps the hue and drops only the alpha, so a particle ending on this colour thins out instead of
// darkening.
Color Faded(const Color& c) {
    return {c.r, c.g, c.b, 0};
}

// A node at `at` whose effect plays now and which goes once its particles have.
ParticleSystem* SpawnAt(const Vector3& at, const char* name, ParticleSystem* (*make)(Node&, const Color&),
                        const Color& color) {
    Node* node = Platform::CreateNode(name);
    node->SetPosition(at);
    ParticleSystem* ps = make(*node, color);
    // The one-shot presets do not start themselves.
    ps->Play();
    // A particle born at the very end of the emission still needs its whole lifetime, plus a small
    // margin: a snow puff goes after 0.05 + 0.55 + 0.1 = 0.7 s. A looping preset would be cut off
    // at this point, so pass only one-shot ones.
    const float life = ps->duration + ps->startLifetime + 0.1f;
    // Holds a Ref rather than the raw pointer, so a node already destroyed by then is simply
    // skipped.
    ps->Invoke("Remove", life, [node = Platform::Ref<Node>(node)] {
        if (Node* n = node.Get()) Platform::Destroy(n);
    });
    // Valid only until the timed removal, so callers should not keep it longer.
    return ps;
}

}  // namespace

ParticleSystem* MakeStars(Node& node) {
    auto* ps = node.AddComponent<ParticleSystem>(40);
    // Dots dropped along the emitter's circle live about one turn: a ring of twinkles chasing round.
    ps->duration = 1.4f;
    ps->burstCount = 2;
    ps->emissionRate = 18;
    ps->startLifetime = 0.7f;
    // Almost no speed, and no gravity below: the dots stay where they were dropped, and the
    // emitter's own movement draws the ring.
    ps->startSpeed = 0.05f;
    ps->speedVariation = 1;
    ps->gravity = Vector3(0.0f);
    ps->startSize = 0.18f;
    ps->endSize = 0.07f;
    ps->startColor = {1.0f, 0.92f, 0.3f, 1};
    ps->endColor = {1.0f, 1.0f, 0.85f, 0.15f};
    return ps;
}

ParticleSystem* MakeAura(Node& node) {
    auto* ps = node.AddComponent<ParticleSystem>(96);
    // Loops until stopped, and the caller has to start it, as playOnAwake is not set here.
    ps->loop = true;
    ps->duration = 1;
    ps->burstCount = 10;
    // About 80 × 0.7 = 56 particles are alive at a steady rate, 66 with the burst, which stays
    // under the 96 passed above. Raise that figure along with the rate or lifetime.
    ps->emissionRate = 80;
    ps->startLifetime = 0.7f;
    // Thrown out flat from the feet, then rising: a column of glow round the body, not inside it.
    ps->spreadAngle = 95;
    ps->startSpeed = 2.0f;
    ps->speedVariation = 0.35f;
    // Upward pull, which adds 3.2 × 0.7 = 2.24 of rising speed over a lifetime.
    ps->gravity = {0, 3.2f, 0};
    ps->startSize = 0.44f;
    ps->endSize = 0.06f;
    // Saturated, or it vanishes against the snow.
    ps->startColor = {1.0f, 0.6f, 0.1f, 0.95f};
    ps->endColor = {1.0f, 0.85f, 0.3f, 0.05f};
    return ps;
}

ParticleSystem* MakeGoldSparkle(Node& node) {
    auto* ps = node.AddComponent<ParticleSystem>(32);
    ps->loop = true;
    ps->playOnAwake = true;
    ps->duration = 1;
    ps->burstCount = 2;
    // Roughly 14 × 0.9, or 13 sparkles, alive at once.
    ps->emissionRate = 14;
    ps->startLifetime = 0.9f;
    ps->startSpeed = 0.9f;
    ps->speedVariation = 0.6f;
    ps->gravity = {0, 0.5f, 0};
    ps->startSize = 0.13f;
    ps->endSize = 0.02f;
    ps->startColor = {1.0f, 0.92f, 0.45f, 1};
    ps->endColor = {1.0f, 1.0f, 1.0f, 0};
    return ps;
}

ParticleSystem* MakeSnowBurst(Node& node, const Color& color, int count) {
    // Grows with the burst, so a heavier puff still fits: a count of 18 asks for 26.
    auto* ps = node.AddComponent<ParticleSystem>(count + 8);
    ps->duration = 0.05f;
    ps->burstCount = count;
    ps->startLifetime = 0.55f;
    ps->startSpeed = 3.2f;
    ps->speedVariation = 0.7f;
    ps->spreadAngle = 75;
    // A flake thrown straight up at 3.2 turns after about 0.36 s, so it is already falling when it
    // fades at 0.55 s.
    ps->gravity = {0, -9, 0};
    ps->startSize = 0.22f;
    ps->endSize = 0.06f;
    ps->startColor = color;
    ps->endColor = Faded(color);
    return ps;
}

ParticleSystem* MakeChunkBurst(Node& node, const Color& color) {
    auto* ps = node.AddComponent<ParticleSystem>(40);
    ps->duration = 0.05f;
    ps->burstCount = 28;
    ps->startLifetime = 0.8f;
    ps->startSpeed = 4.5f;
    ps->speedVariation = 0.6f;
    ps->spreadAngle = 65;
    ps->gravity = {0, -14, 0};
    ps->startSize = 0.3f;
    ps->endSize = 0.14f;
    ps->startColor = color;
    // Ends at 0.2 alpha and nearly half size, unlike the snow burst, so the lumps still read as
    // solid while they drop.
    ps->endColor = {color.r, color.g, color.b, 0.2f};
    return ps;
}

ParticleSystem* MakeSparkleBurst(Node& node, const Color& color) {
    auto* ps = node.AddComponent<ParticleSystem>(40);
    ps->duration = 0.05f;
    ps->burstCount = 30;
    ps->startLifetime = 0.7f;
    ps->startSpeed = 3.0f;
    ps->speedVariation = 0.4f;
    ps->gravity = {0, 1.5f, 0};
    ps->startSize = 0.2f;
    ps->endSize = 0.02f;
    ps->startColor = color;
    // Ends on transparent white whatever colour was passed, so the sparks seem to brighten as they
    // go.
    ps->endColor = {1, 1, 1, 0};
    return ps;
}

// Takes no colour, since the ice tint is fixed here.
ParticleSystem* MakeShardBurst(Node& node) {
    auto* ps = node.AddComponent<ParticleSystem>(32);
    ps->duration = 0.05f;
    ps->burstCount = 24;
    ps->startLifetime = 0.6f;
    ps->startSpeed = 2.0f;
    ps->speedVariation = 0.8f;
    ps->spreadAngle = 80;
    ps->gravity = {0, -12, 0};
    ps->startSize = 0.15f;
    ps->endSize = 0.04f;
    ps->startColor = {0.8f, 0.95f, 1.0f, 0.95f};
    ps->endColor = {0.55f, 0.8f, 1.0f, 0};
    return ps;
}

ParticleSystem* SpawnSnowPuff(const Vector3& at) {
    // The lambda captures nothing, as SpawnAt takes a plain function pointer; it is there to fix
    // the count at 18.
    return SpawnAt(
        at, "SnowPuff", [](Node& n, const Color& c) { return MakeSnowBurst(n, c, 18); }, kPuffColor);
}

ParticleSystem* SpawnWallBreak(const Vector3& at, const Color& color) {
    return SpawnAt(at, "WallBreak", MakeChunkBurst, color);
}

ParticleSystem* SpawnIceShards(const Vector3& at) {
    // The empty colour only fills SpawnAt's parameter; the lambda ignores it.
    return SpawnAt(at, "IceShards", [](Node& n, const Color&) { return MakeShardBurst(n); }, {});
}

ParticleSystem* SpawnSparkles(const Vector3& at, const Color& color) {
    return SpawnAt(at, "Sparkles", MakeSparkleBurst, color);
}

}  // namespace Game::Effects
