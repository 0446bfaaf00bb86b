// ColorExtensions: alpha changes and hexadecimal "RRGGBB" texts of colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace Tessel {

// A colour of four bytes.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

class ColorExtensions {
public:
    static void SetAlpha(Platform::Color& color, float alpha) { color.a = alpha; }
    static Platform::Color GetWithAlpha(Platform::Color color, float alpha) {
        color.a = alpha;
        return color;
    }
    // Each channel clamped to 0–1, scaled to 0–255 and rounded.
    static Color32 ToColor32(const Platform::Color& color);
    static Platform::Color ToColor(const Color32& color);

    // Six upper-case hexadecimal digits, red, green, blue; alpha is left out.
    static std::string ToHex(const Platform::Color& color);
    static std::string ToHex(const Color32& color);
    // "RRGGBB" or "RRGGBBAA", with any "0x" and "#" removed first; none for a text that is not one.
    static std::optional<Color32> ToColor(std::string_view hex);
};

}  // namespace Tessel
