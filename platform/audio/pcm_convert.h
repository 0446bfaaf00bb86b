// ConvertPcm: interleaved 16-bit PCM carried to another rate and channel count, for a sound output
// whose mixer takes every clip in its own format.
#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

// Mono is copied to every output channel, several channels fold to mono as their mean, and between
// other counts each output channel takes the input channel of its number (the last one past the end).
// The rate changes by linear interpolation. Empty for empty input or a rate or count below 1.
std::vector<int16_t> ConvertPcm(const std::vector<int16_t>& samples, int fromRate, int fromChannels,
                                int toRate, int toChannels);

}  // namespace Platform
