// A seamless loop mixed a block at a time from the sounds laid on it, so a minute of music never
// stands in memory as floats: only its 16-bit samples and the sounds it is made of do.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace Platform::Synth {

class LoopMix {
public:
    // A loop of exactly `frames` samples at `sampleRate`; it is mixed `blockFrames` at a time.
    LoopMix(size_t frames, int sampleRate, size_t blockFrames = 32768);

    // Lays `sound` from `start` seconds on at `gain`; what runs past the loop's end goes on at its
    // start. The sound is read when the loop is mixed: it must outlive the mix.
    void Add(const std::vector<float>& sound, double start, float gain);

    // The loop's 16-bit samples, its loudest at `peak` of full scale: a first pass finds the loudest,
    // a second writes the samples, each block mixed afresh (as the sum of its sounds in the order they
    // were laid, so the same samples as adding them all into one buffer).
    Platform::PcmSound ToPcm(std::string name, float peak) const;

private:
    struct Laid {
        const std::vector<float>* sound;
        size_t at;
        float gain;
    };
    // Mixes the samples from `first` (block length, or less at the end) into `block`.
    void Mix(size_t first, std::vector<float>& block) const;

    size_t _frames;
    int _sampleRate;
    size_t _blockFrames;
    std::vector<Laid> _laid;
};

}  // namespace Platform::Synth
