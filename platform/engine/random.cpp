// xoshiro256** seeded through splitmix64: the same stream for a seed on every machine and library.
#include "platform/engine/random.h"

#include "platform/engine/engine.h"

namespace Platform {
namespace {
// Produces repeatable random numbers. Seed expands one 64-bit value into four state words through
// SplitMix, Next advances them, and the Random functions map draws from the current stream to a
// range. Callers share that stream, so an extra draw shifts the numbers that follow.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void RandomState::Seed(uint64_t seed) {
    _seed = seed;
    uint64_t x = seed;
    // SplitMix advances x, so the four words differ and cannot all be zero, a state in which Next
    // would return zero forever.
    for (auto& s : _state) s = SplitMix(x);
}

uint64_t RandomState::Next() {
    const uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    const uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

RandomState& Random::Stream() {
    if (Engine* engine = Engine::Current()) return engine->GetRandom();
    static RandomState engineLess;
    return engineLess;
}

void Random::InitState(uint64_t seed) {
    Stream().Seed(seed);
}

uint64_t Random::Seed() {
    return Stream().SeedValue();
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    RandomState& stream = Stream();
    // Widened to 64 bits first, because b - a can overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps the draw exactly uniform.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    // With a span of 10, the top six 64-bit values are drawn again, as they would favour the
    // remainders 0 to 5.
    do r = stream.Next();
    while (r >= limit);
    return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps reaches both 0 and 1.
    return static_cast<float>(Stream().Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float a, float b) {
    return a + (b - a) * Value();
}

}  // namespace Platform
