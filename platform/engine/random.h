// Seedable random numbers: integers uniform over a … b − 1, reals uniform over the closed [a, b].
#pragma once

#include <cstdint>

namespace Platform {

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
    static uint64_t Next();
};

}  // namespace Platform
