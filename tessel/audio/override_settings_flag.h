// OverrideSettingsFlag: the aspects of its group's layer that a sound stream ignores.
#pragma once

#include <cstdint>

namespace Tessel {

enum class OverrideSettingsFlag : uint8_t { None = 0, Volume = 1, Mute = 2, Pause = 4 };

constexpr OverrideSettingsFlag operator|(OverrideSettingsFlag a, OverrideSettingsFlag b) {
    return static_cast<OverrideSettingsFlag>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr OverrideSettingsFlag operator&(OverrideSettingsFlag a, OverrideSettingsFlag b) {
    return static_cast<OverrideSettingsFlag>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr bool HasOverride(OverrideSettingsFlag flags, OverrideSettingsFlag bit) {
    return (flags & bit) != OverrideSettingsFlag::None;
}

}  // namespace Tessel
