// Loop mix: each block sums the stretches of the laid sounds that fall in it, across the loop's end.
#include "platform/audio/loop_mix.h"

#include <algorithm>
#include <cmath>

namespace Platform::Synth {

LoopMix::LoopMix(size_t frames, int sampleRate, size_t blockFrames)
    : _frames(frames), _sampleRate(sampleRate), _blockFrames(std::max<size_t>(1, blockFrames)) {}

void LoopMix::Add(const std::vector<float>& sound, double start, float gain) {
    if (_frames == 0 || sound.empty()) return;
    // The same sample as a whole buffer's add would start on.
    const auto at = static_cast<size_t>(std::max(0.0, start) * _sampleRate + 0.5) % _frames;
    _laid.push_back({&sound, at, gain});
}

void LoopMix::Mix(size_t first, std::vector<float>& block) const {
    const size_t end = first + block.size();
    std::fill(block.begin(), block.end(), 0.0f);
    for (const Laid& l : _laid) {
        const size_t length = l.sound->size();
        // A sound runs on from where it was laid, round the loop's end as often as it is longer:
        // each stretch up to the end adds what of it falls in this block.
        for (size_t offset = 0; offset < length;) {
            const size_t pos = (l.at + offset) % _frames;  // where this stretch starts in the loop
            const size_t run = std::min(length - offset, _frames - pos);  // up to the loop's end
            const size_t lo = std::max(pos, first), hi = std::min(pos + run, end);
            for (size_t i = lo; i < hi; ++i) block[i - first] += l.gain * (*l.sound)[offset + (i - pos)];
            offset += run;
        }
    }
}

Platform::PcmSound LoopMix::ToPcm(std::string name, float peak) const {
    std::vector<float> block;
    float loudest = 0;
    for (size_t first = 0; first < _frames; first += _blockFrames) {
        block.resize(std::min(_blockFrames, _frames - first));
        Mix(first, block);
        for (float v : block) loudest = std::max(loudest, std::abs(v));
    }
    const float scale = loudest > 0 ? peak / loudest : 0.0f;
    std::vector<int16_t> pcm(_frames);
    for (size_t first = 0; first < _frames; first += _blockFrames) {
        block.resize(std::min(_blockFrames, _frames - first));
        Mix(first, block);
        for (size_t i = 0; i < block.size(); ++i)
            pcm[first + i] =
                static_cast<int16_t>(std::lround(std::clamp(block[i] * scale, -1.0f, 1.0f) * 32767.0f));
    }
    return {std::move(name), _sampleRate, 1, std::move(pcm)};
}

}  // namespace Platform::Synth
