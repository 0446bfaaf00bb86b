// ConvertPcm: channels mapped frame by frame, then the rate changed by linear interpolation.
#include "platform/audio/pcm_convert.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

// One frame of `to` channels from one frame of `from`.
int32_t MappedSample(const int16_t* frame, int from, int to, int channel) {
    // Mono feeds each output channel alike.
    if (from == 1) return frame[0];
    if (to == 1) {
        int32_t sum = 0;
        for (int c = 0; c < from; ++c) sum += frame[c];
        // The sum is 32-bit because two loud samples already overflow 16 bits. The division drops
        // the fraction towards zero: -3 and 0 give -1.
        return sum / from;
    }
    // From stereo to four channels, outputs 2 and 3 both repeat input channel 1.
    return frame[std::min(channel, from - 1)];
}

}  // namespace

std::vector<int16_t> ConvertPcm(const std::vector<int16_t>& samples, int fromRate, int fromChannels,
                                int toRate, int toChannels) {
    if (fromRate < 1 || fromChannels < 1 || toRate < 1 || toChannels < 1) return {};
    // An incomplete last frame is dropped: seven stereo samples make three frames.
    const size_t inFrames = samples.size() / static_cast<size_t>(fromChannels);
    if (inFrames == 0) return {};
    const size_t outFrames = fromRate == toRate
                                 ? inFrames
                                 : std::max<size_t>(1, static_cast<size_t>(static_cast<uint64_t>(inFrames) *
                                                                           static_cast<uint64_t>(toRate) /
                                                                           static_cast<uint64_t>(fromRate)));
    std::vector<int16_t> out(outFrames * static_cast<size_t>(toChannels));
    // Input frames per output frame: from 22050 to 44100 it is 0.5, so output frame 3 lies at 1.5,
    // halfway between input frames 1 and 2.
    const double step = static_cast<double>(fromRate) / static_cast<double>(toRate);
    for (size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * step;
        const size_t first = std::min(static_cast<size_t>(at), inFrames - 1);
        // Past the last input frame there is nothing to blend with, so that frame is held.
        const size_t second = std::min(first + 1, inFrames - 1);
        const double t = at - static_cast<double>(first);
        const int16_t* a = samples.data() + first * static_cast<size_t>(fromChannels);
        const int16_t* b = samples.data() + second * static_cast<size_t>(fromChannels);
        for (int c = 0; c < toChannels; ++c) {
            // Channels are mapped in both frames before blending. At equal rates t is 0 and the
            // first frame passes through unchanged.
            const double value = MappedSample(a, fromChannels, toChannels, c) * (1.0 - t) +
                                 MappedSample(b, fromChannels, toChannels, c) * t;
            out[f * static_cast<size_t>(toChannels) + static_cast<size_t>(c)] =
                static_cast<int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
        }
    }
    return out;
}

}  // namespace Platform
