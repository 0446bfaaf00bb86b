// FlagExtensions: whether every bit of a mask is set in a value, in the argument's own width.
#pragma once

#include <cstdint>

namespace Tessel {

class FlagExtensions {
public:
    static constexpr bool HasFlag(uint8_t val, uint8_t valToCheck) {
        return static_cast<uint8_t>(valToCheck & static_cast<uint8_t>(~val)) == 0;
    }
    static constexpr bool HasFlag(int16_t val, int16_t valToCheck) {
        return static_cast<int16_t>(valToCheck & static_cast<int16_t>(~val)) == 0;
    }
    static constexpr bool HasFlag(int32_t val, int32_t valToCheck) { return (valToCheck & ~val) == 0; }
    static constexpr bool HasFlag(int64_t val, int64_t valToCheck) { return (valToCheck & ~val) == 0; }
};

}  // namespace Tessel
