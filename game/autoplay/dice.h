// Dice: the built-in player's own random choices, from its seed alone, so that the game's random stream
// is the same whoever plays.
#pragma once

#include <cstdint>

namespace Game::Autoplay {

class Dice {
public:
    explicit Dice(uint64_t seed) : _state(seed ^ 0x9E3779B97F4A7C15ull) {}

    // Uniform in [low, high].
    float Between(float low, float high) { return low + (high - low) * Unit(); }
    // True with probability `p`.
    bool Chance(float p) { return Unit() < p; }
    // Uniform over 0 .. count - 1 (0 when count is not positive).
    int Below(int count) { return count > 0 ? static_cast<int>(Next() % static_cast<uint64_t>(count)) : 0; }

private:
    // splitmix64: small, and the same on every platform and standard library.
    uint64_t Next() {
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float Unit() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }

    uint64_t _state;
};

}  // namespace Game::Autoplay
