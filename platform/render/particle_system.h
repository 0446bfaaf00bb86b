// ParticleSystem: bursts and looping emitters simulated on the CPU in a fixed pool (nothing is allocated
// while it plays), drawn as camera-facing soft dots.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/render_registry.h"

namespace Platform {

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0;
    float lifetime = 0;  // 0: the slot is free
    float size = 0;
};

class ParticleSystem : public Component, public RenderListEntry {
public:
    explicit ParticleSystem(int maxParticles = 64);

    // One cycle's length; a looping system starts a new cycle (and its burst) at the end of each.
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    // Particles emitted at the start of each cycle.
    int burstCount = 20;
    // Particles per second while the cycle runs.
    float emissionRate = 0;
    float startLifetime = 0.8f;
    float startSpeed = 3.0f;
    float speedVariation = 0.5f;  // fraction of the speed drawn at random
    float startSize = 0.2f;
    float endSize = 0.05f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    Vector3 gravity{0.0f, -6.0f, 0.0f};
    // Half-angle in degrees of the cone around the node's up axis the particles leave along (180: all round).
    float spreadAngle = 180;

    // From the start of a cycle; a system already playing restarts its cycle and keeps its particles.
    void Play();
    // Stops emitting; live particles finish their flight unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // True from Play until Stop, or, without loop, until the cycle has ended and the last particle died.
    bool IsPlaying() const { return _playing; }
    // Any live particle.
    bool IsAlive() const { return _alive > 0; }
    int ParticleCount() const { return _alive; }
    int MaxParticles() const { return static_cast<int>(_pool.size()); }
    const std::vector<Particle>& Pool() const { return _pool; }
    Color ColorAt(const Particle& p) const;
    float SizeAt(const Particle& p) const;

    // Advances the simulation; the frame's Update calls it with the frame time.
    void Simulate(float deltaTime);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Emit(int count);
    float Random01();

    std::vector<Particle> _pool;
    int _alive = 0;
    bool _playing = false;
    bool _emitting = false;
    float _cycleTime = 0;
    float _emitDebt = 0;
    uint32_t _random;
};

}  // namespace Platform
