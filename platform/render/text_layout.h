// Text layout into sprite triangles: lines of glyphs from the font atlas placed on a plane in space
// (the screen for the UI, a camera-facing plane for 3D text).
#pragma once

#include <string_view>

#include "platform/engine/math.h"
#include "platform/render/font/font.h"
#include "platform/render/sprite_list.h"

namespace Platform {

// Text-space pixels (y up, origin at the bottom left of the text block) map to origin + x·xAxis + y·yAxis.
struct TextPlane {
    Vector3 origin{0.0f};
    Vector3 xAxis{1, 0, 0};
    Vector3 yAxis{0, 1, 0};
};

// Horizontal placement of each line inside the block: 0 left, 0.5 centre, 1 right.
void LayoutText(SpriteList& out, Font& font, uint32_t atlasTexture, std::string_view text, float fontSize,
                float lineAlign, Vector2 blockSize, const TextPlane& plane, Color color,
                float outlineWidth = 0, Color outlineColor = {0, 0, 0, 1});

}  // namespace Platform
