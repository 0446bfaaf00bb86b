// Small value types of the UI: screen rectangles, text anchors, image shapes and fill methods.
#pragma once

#include <cstdint>

#include "platform/engine/math.h"

namespace Platform {

// An axis-aligned rectangle; on screen in pixels with the origin at the bottom left.
struct UiRect {
    Vector2 min{0.0f};
    Vector2 size{0.0f};
    Vector2 Max() const { return min + size; }
    Vector2 Center() const { return min + size * 0.5f; }
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const UiRect&) const = default;
};

enum class TextAnchor : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class ImageShape : uint8_t { Rect, RoundedRect, Circle };

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial };

// Where a fill starts. Horizontal: Left/Right. Vertical: Bottom/Top. Radial: the angle the sweep starts
// from (Top = 12 o'clock, Right = 3 o'clock, ...).
enum class FillOrigin : uint8_t { Left, Right, Bottom, Top };

}  // namespace Platform
