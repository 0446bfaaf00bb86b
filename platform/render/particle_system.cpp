// ParticleSystem: emission into free pool slots, ballistic flight, and the playing state.
#include "platform/render/particle_system.h"

#include <atomic>
#include <cmath>

#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/render/render_registry.h"

namespace Platform {
namespace {
// Simulates particles in a pool sized once at construction. Play opens a cycle with a burst,
// Update hands the frame time to Simulate, and Simulate ages and moves the live particles before
// emitting new ones, so new ones start at age 0. A lifetime of 0 marks a free slot, and _alive is
// adjusted wherever slots are taken or freed.
std::atomic<uint32_t> gSeed{0x9e3779b9u};
}

// The final `| 1u` keeps the generator's state from being zero, a value xorshift can never leave.
ParticleSystem::ParticleSystem(int maxParticles)
    : _pool(static_cast<size_t>(std::max(1, maxParticles))), _random(gSeed.fetch_add(0x6d2b79f5u) | 1u) {}

float ParticleSystem::Random01() {
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // The low 24 bits fit a float exactly, so the result runs from 0 to 1 with both ends possible.
    return static_cast<float>(_random & 0xffffffu) / static_cast<float>(0xffffff);
}

void ParticleSystem::Play() {
    _playing = true;
    _emitting = true;
    _cycleTime = 0;
    _emitDebt = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _emitting = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    for (Particle& p : _pool) p.lifetime = 0;
    _alive = 0;
}

void ParticleSystem::Emit(int count) {
    const Node& node = GetNode();
    const Vector3 origin = node.Position();
    const Quaternion rotation = node.Rotation();
    // At 180 degrees the cosine below spans 1 to -1, the whole sphere; at 0 it stays 1, straight
    // along up.
    const float maxAngle = glm::radians(glm::clamp(spreadAngle, 0.0f, 180.0f));
    // When the free slots run out, the rest of the count is dropped, not saved for later.
    for (Particle& p : _pool) {
        if (count <= 0) break;
        if (p.lifetime > 0) continue;
        // A direction in the cone around up: cos of the polar angle uniform over the cap.
        const float cosTheta = 1.0f - Random01() * (1.0f - std::cos(maxAngle));
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = Random01() * 6.28318530718f;
        const Vector3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        // With speed 3 and variation 0.5 the result lies between 1.5 and 3.
        const float speed = startSpeed * (1.0f - speedVariation * Random01());
        p.position = origin;
        p.velocity = rotation * local * speed;
        p.age = 0;
        p.lifetime = startLifetime * (0.75f + 0.25f * Random01());
        p.size = startSize;
        ++_alive;
        --count;
    }
}

void ParticleSystem::Simulate(float dt) {
    if (_alive > 0) {
        for (Particle& p : _pool) {
            if (p.lifetime <= 0) continue;
            p.age += dt;
            if (p.age >= p.lifetime) {
                p.lifetime = 0;
                --_alive;
                continue;
            }
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
        }
    }
    if (_emitting) {
        _cycleTime += dt;
        if (emissionRate > 0) {
            // Fractions carry over between frames: a rate of 10 at 0.016 s adds 0.16 a step, so
            // the seventh step reaches 1.12, emits one and keeps 0.12.
            _emitDebt += emissionRate * dt;
            const int whole = static_cast<int>(_emitDebt);
            _emitDebt -= static_cast<float>(whole);
            Emit(whole);
        }
        if (_cycleTime >= duration) {
            if (loop) {
                // The overshoot is kept, so 1.05 in a cycle of 1 continues at 0.05. The lower
                // bound avoids a division by zero, which would give NaN.
                _cycleTime = std::fmod(_cycleTime, std::max(duration, 1e-3f));
                Emit(burstCount);
            } else {
                _emitting = false;
            }
        }
    }
    if (_playing && !_emitting && _alive == 0) _playing = false;
}

Color ParticleSystem::ColorAt(const Particle& p) const {
    const float t = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1.0f;
    return {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
            Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
}

float ParticleSystem::SizeAt(const Particle& p) const {
    const float t = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1.0f;
    return Lerp(startSize, endSize, t);
}

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::OnEnable() {
    RenderRegistry::Get().particles.Add(this);
}
void ParticleSystem::OnDisable() {
    RenderRegistry::Get().particles.Remove(this);
}

}  // namespace Platform
