// SoundEffects: tiny synthesisers (sine sweeps, filtered noise, envelopes) writing 16-bit mono PCM.
#include "platform/audio/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace Platform::SoundEffects {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A fixed-seed generator: the effects must sound the same on every run.
struct Noise {
    uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

std::vector<int16_t> Render(float seconds, auto&& sample) {
    const int frames = static_cast<int>(seconds * kSampleRate);
    std::vector<int16_t> out(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float u = static_cast<float>(i) / static_cast<float>(frames);  // 0..1 through the clip
        out[static_cast<size_t>(i)] =
            static_cast<int16_t>(std::lround(std::clamp(sample(t, u), -1.0f, 1.0f) * 32000.0f));
    }
    return out;
}

// Quick attack, then decay to silence at the end, so no clip ends in a click.
float Envelope(float u, float attack) {
    const float a = u < attack ? u / attack : 1.0f;
    return a * (1.0f - u) * (1.0f - u);
}

}  // namespace

std::shared_ptr<AudioClip> Throw() {
    Noise noise;
    float low = 0;
    return AudioClip::FromPcm("throw", kSampleRate, 1, Render(0.22f, [&](float, float u) {
                                  // Noise through a one-pole low-pass whose cut-off falls: the whoosh darkens
                                  // as it leaves.
                                  const float k = 0.35f * (1.0f - u) + 0.03f;
                                  low += k * (noise.Next() - low);
                                  return 1.6f * low * Envelope(u, 0.25f);
                              }));
}

std::shared_ptr<AudioClip> Hit() {
    Noise noise;
    float phase = 0;
    return AudioClip::FromPcm("hit", kSampleRate, 1, Render(0.18f, [&](float, float u) {
                                  const float freq = 140.0f - 80.0f * u;
                                  phase += kTwoPi * freq / kSampleRate;
                                  const float thud = std::sin(phase) * (1.0f - u) * (1.0f - u);
                                  const float crunch = noise.Next() * std::exp(-18.0f * u);
                                  return 0.7f * thud + 0.35f * crunch;
                              }));
}

std::shared_ptr<AudioClip> Pop() {
    float phase = 0;
    return AudioClip::FromPcm("pop", kSampleRate, 1, Render(0.09f, [&](float, float u) {
                                  const float freq = 400.0f + 900.0f * u;
                                  phase += kTwoPi * freq / kSampleRate;
                                  return 0.8f * std::sin(phase) * Envelope(u, 0.05f);
                              }));
}

std::shared_ptr<AudioClip> Coin() {
    return AudioClip::FromPcm("coin", kSampleRate, 1, Render(0.3f, [&](float t, float u) {
                                  // B5 then E6, the second note starting a third of the way in.
                                  const float freq = u < 0.33f ? 987.77f : 1318.51f;
                                  const float local = u < 0.33f ? u / 0.33f : (u - 0.33f) / 0.67f;
                                  const float tone =
                                      std::sin(kTwoPi * freq * t) + 0.3f * std::sin(kTwoPi * 2.0f * freq * t);
                                  return 0.5f * tone * Envelope(local, 0.02f);
                              }));
}

std::shared_ptr<AudioClip> Click() {
    Noise noise;
    return AudioClip::FromPcm("click", kSampleRate, 1, Render(0.025f, [&](float t, float u) {
                                  return (0.6f * std::sin(kTwoPi * 2000.0f * t) + 0.3f * noise.Next()) *
                                         Envelope(u, 0.02f);
                              }));
}

}  // namespace Platform::SoundEffects
