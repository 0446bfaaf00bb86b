// Seedable random numbers: integers uniform over a … b − 1, reals uniform over the closed [a, b].
#pragma once

#include <cstdint>

namespace Platform {

// Scrambles the bits of `x` (an integer hash with good avalanche): the same input always gives the
// same output, so shapes drawn from a seed come out the same on every run and every machine.
constexpr uint32_t MixBits(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// One stream of xoshiro256** numbers. Each engine holds its own, seeded from its options, so a
// restarted engine draws the same numbers as the first one did.
class RandomState {
public:
    explicit RandomState(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t SeedValue() const { return _seed; }
    uint64_t Next();

private:
    uint64_t _state[4];
    uint64_t _seed = 0;
};

// Draws from the running engine's stream; with no engine running, from a stream of its own.
class Random {
public:
    static void InitState(uint64_t seed);
    // Uniform over a … b − 1; returns a when b <= a.
    static int Range(int a, int b);
    // Uniform over the closed interval [a, b] (either order).
    static float Range(float a, float b);
    // Uniform over the closed [0, 1].
    static float Value();
    static uint64_t Seed();

private:
    static RandomState& Stream();
};

}  // namespace Platform
