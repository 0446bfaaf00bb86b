// Synth: additive tones, glides and filtered noise written into a float buffer.
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform::Synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

struct Partial {
    float ratio;  // of the fundamental
    float gain;
    float decay;  // per second
};

std::vector<Partial> PartialsOf(Timbre timbre) {
    switch (timbre) {
        case Timbre::Bell:
            return {{1.0f, 1.0f, 4.0f}, {2.76f, 0.45f, 7.0f}, {5.4f, 0.22f, 11.0f}, {8.93f, 0.1f, 16.0f}};
        case Timbre::Pluck:
            return {{1.0f, 1.0f, 7.0f}, {3.0f, 0.3f, 12.0f}, {5.0f, 0.15f, 16.0f}};
        case Timbre::Soft:
            return {{1.0f, 1.0f, 3.0f}, {2.0f, 0.2f, 6.0f}};
        case Timbre::Chip:
            return {{1.0f, 1.0f, 2.5f}, {3.0f, 0.33f, 3.5f}, {5.0f, 0.2f, 4.5f}, {7.0f, 0.14f, 5.5f}};
        case Timbre::Pad:
            return {{1.0f, 1.0f, 0.3f}, {2.0f, 0.3f, 0.6f}, {3.0f, 0.12f, 0.9f}};
    }
    return {{1.0f, 1.0f, 4.0f}};
}

}  // namespace

Buffer::Buffer(float seconds) : _samples(static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate), 0.0f) {}

void Buffer::Add(const std::vector<float>& sound, double start, float gain) {
    const size_t n = _samples.size();
    if (n == 0) return;
    auto at = static_cast<size_t>(std::max(0.0, start) * kSampleRate + 0.5);
    for (size_t k = 0; k < sound.size() && at < n; ++k, ++at) _samples[at] += gain * sound[k];
}

void Buffer::Tone(float start, float length, float frequency, float gain, Timbre timbre) {
    const auto first = static_cast<size_t>(std::max(0.0f, start) * kSampleRate);
    const std::vector<Partial> partials = PartialsOf(timbre);
    constexpr float kAttack = 0.004f;
    constexpr double kReleasePerSecond = 30.0;
    // Each partial is a decaying phasor, gain·e^(-decay·t)·e^(iωt), turned and shrunk by one fixed
    // step per sample: the same wave as evaluating exp and sin at every sample, at a fraction of the
    // cost (a level's sounds are made while it plays). Double precision keeps the drift far below
    // one step of 16-bit sound over the longest ring.
    struct Phasor {
        double re, im;          // the partial now
        double stepRe, stepIm;  // one sample's turn and decay
    };
    std::vector<Phasor> phasors;
    phasors.reserve(partials.size());
    for (const Partial& p : partials) {
        const double omega = 2.0 * std::numbers::pi * double(frequency) * double(p.ratio) / kSampleRate;
        const double shrink = std::exp(-double(p.decay) / kSampleRate);
        phasors.push_back({double(p.gain), 0.0, shrink * std::cos(omega), shrink * std::sin(omega)});
    }
    const auto held = static_cast<size_t>(std::max(0.0f, length) * kSampleRate);
    const double releaseStep = std::exp(-kReleasePerSecond / kSampleRate);
    double release = 1.0;
    for (size_t i = first; i < _samples.size(); ++i) {
        const size_t k = i - first;
        const float t = static_cast<float>(k) / kSampleRate;
        const float attack = std::min(1.0f, t / kAttack);
        // A held note lets go at its end: the ring after that fades out quickly.
        if (k > held) release *= releaseStep;
        if (release < 1e-4) break;
        double v = 0;
        for (Phasor& p : phasors) {
            v += p.im;
            const double re = p.re * p.stepRe - p.im * p.stepIm;
            p.im = p.re * p.stepIm + p.im * p.stepRe;
            p.re = re;
        }
        _samples[i] += gain * attack * static_cast<float>(release * v);
    }
}

void Buffer::Sweep(float start, float length, float from, float to, float gain) {
    const auto first = static_cast<size_t>(std::max(0.0f, start) * kSampleRate);
    const auto count = static_cast<size_t>(std::max(0.0f, length) * kSampleRate);
    float phase = 0;
    for (size_t k = 0; k < count && first + k < _samples.size(); ++k) {
        const float u = static_cast<float>(k) / static_cast<float>(count);
        const float f = from * std::pow(to / from, u);
        phase += kTwoPi * f / kSampleRate;
        const float envelope = std::min(1.0f, u * 40.0f) * (1.0f - u) * (1.0f - u);
        _samples[first + k] += gain * envelope * std::sin(phase);
    }
}

void Buffer::Noise(float start, float length, float cutFrom, float cutTo, float gain, float attack,
                   uint32_t seed) {
    const auto first = static_cast<size_t>(std::max(0.0f, start) * kSampleRate);
    const auto count = static_cast<size_t>(std::max(0.0f, length) * kSampleRate);
    uint32_t state = seed | 1u;
    float low = 0, lower = 0;
    for (size_t k = 0; k < count && first + k < _samples.size(); ++k) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        const float u = static_cast<float>(k) / static_cast<float>(count);
        const float cut = std::clamp(cutFrom + (cutTo - cutFrom) * u, 0.001f, 1.0f);
        // Two poles: a softer slope, so the noise sounds like snow rather than hiss.
        low += cut * (white - low);
        lower += cut * (low - lower);
        const float rise = attack > 0 ? std::min(1.0f, u / attack) : 1.0f;
        _samples[first + k] += gain * rise * (1.0f - u) * (1.0f - u) * lower * 2.0f;
    }
}

Platform::PcmSound Buffer::ToPcm(std::string name, float peak) const {
    float loudest = 0;
    for (float v : _samples) loudest = std::max(loudest, std::abs(v));
    const float scale = loudest > 0 ? peak / loudest : 0.0f;
    const size_t n = _samples.size();
    const size_t fade = std::min<size_t>(n / 4, static_cast<size_t>(0.004f * kSampleRate));
    std::vector<int16_t> pcm(n);
    for (size_t i = 0; i < n; ++i) {
        float v = _samples[i] * scale;
        if (i < fade) v *= static_cast<float>(i) / static_cast<float>(fade);
        if (n - 1 - i < fade) v *= static_cast<float>(n - 1 - i) / static_cast<float>(fade);
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return {std::move(name), kSampleRate, 1, std::move(pcm)};
}

}  // namespace Platform::Synth
