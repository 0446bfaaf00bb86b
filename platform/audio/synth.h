// A tiny offline synthesiser for the game's sounds and music: a float buffer, tones, noise, filters
// and envelopes, mixed down to 16-bit PCM with headroom and click-free ends (a loop is mixed by LoopMix).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace Platform::Synth {

inline constexpr int kSampleRate = 44100;

// What a tone sounds like: its partials and how fast each dies away.
enum class Timbre {
    Bell,   // bright, inharmonic partials, long ring
    Pluck,  // a soft square-ish note that fades fast
    Soft,   // a pure sine with a little warmth
    Chip,   // a square-ish arcade tone
    Pad,    // a soft held chord tone that barely fades
};

class Buffer {
public:
    explicit Buffer(float seconds);

    float Seconds() const { return static_cast<float>(_samples.size()) / kSampleRate; }
    std::vector<float>& Samples() { return _samples; }

    // A note starting at `start` for `length` seconds (its ring may run past), at `gain`.
    void Tone(float start, float length, float frequency, float gain, Timbre timbre);
    // A pitch glide from `from` to `to` Hz, with a decaying envelope.
    void Sweep(float start, float length, float from, float to, float gain);
    // Noise through a low-pass whose cut-off moves from `cutFrom` to `cutTo` (0..1 of the band),
    // shaped by an envelope that rises over `attack` and falls to silence at the end.
    void Noise(float start, float length, float cutFrom, float cutTo, float gain, float attack,
               uint32_t seed);

    // Adds a sound made before (a note, a drum hit) from `start` seconds on, at `gain`.
    void Add(const std::vector<float>& sound, double start, float gain);

    // The sound's 16-bit samples: normalised to `peak` (of full scale), with short fades at both ends.
    // (A loop is mixed by `LoopMix`.)
    Platform::PcmSound ToPcm(std::string name, float peak = 0.8f) const;

private:
    std::vector<float> _samples;
};

}  // namespace Platform::Synth
