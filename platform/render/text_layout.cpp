// Text layout: baselines from the top of the block down, glyph quads from the atlas; an outline is the
// same glyphs, placed once and repeated around the text in the outline colour, drawn first.
#include "platform/render/text_layout.h"

namespace Platform {
namespace {

// Turns text into textured quads on a plane, one line at a time. LayoutText notes where the list
// ends, has Lines append the letters, then repeats those vertices eight times with a shift and the
// outline colour. Since the list draws in order, the copies are finally rotated in front of the
// letters. That needs letters and copies to be neighbours in one run, which holds because they
// share a texture and the clip isn't changed in between.
void Lines(SpriteList& out, Font& font, uint32_t atlasTexture, std::string_view text, float fontSize,
           float lineAlign, Vector2 blockSize, const TextPlane& plane, Color color) {
    const FontMetrics metrics = font.Metrics(fontSize);
    const float atlas = static_cast<float>(Font::kAtlasSize);
    float baseline = blockSize.y - metrics.ascent;
    size_t start = 0;
    // Runs one past the end so that the last line is laid out without a closing newline: "a\nb" is
    // cut at 1 and at 3.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n') continue;
        const std::string_view line = text.substr(start, i - start);
        // A line of 60 in a block of 100 starts at 0, 20 or 40 for an alignment of 0, 0.5 or 1.
        float pen = (blockSize.x - font.LineWidth(line, fontSize)) * lineAlign;
        for (size_t at = 0; at < line.size();) {
            const uint32_t cp = Font::NextCodepoint(line, at);
            const Glyph* g = font.AtlasGlyph(cp, fontSize);
            if (!g) continue;
            // A glyph of no width or with generation 0 gets no quad, but still moves the pen.
            if (g->width > 0 && g->atlasGeneration != 0) {
                const float x0 = pen + g->offsetX, y0 = baseline + g->offsetY;
                const float x1 = x0 + static_cast<float>(g->width), y1 = y0 + static_cast<float>(g->height);
                const Vector3 corners[4] = {plane.origin + x0 * plane.xAxis + y0 * plane.yAxis,
                                            plane.origin + x1 * plane.xAxis + y0 * plane.yAxis,
                                            plane.origin + x1 * plane.xAxis + y1 * plane.yAxis,
                                            plane.origin + x0 * plane.xAxis + y1 * plane.yAxis};
                // Atlas rows run from the top: the glyph's top row is its smallest v.
                const float u0 = static_cast<float>(g->atlasX) / atlas,
                            u1 = static_cast<float>(g->atlasX + g->width) / atlas;
                const float vTop = static_cast<float>(g->atlasY) / atlas;
                const float vBottom = static_cast<float>(g->atlasY + g->height) / atlas;
                const Vector2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
                out.Quad(corners, uv, color, atlasTexture);
            }
            pen += g->advance;
        }
        baseline -= metrics.lineHeight;
        start = i + 1;
    }
}

}  // namespace

void LayoutText(SpriteList& out, Font& font, uint32_t atlasTexture, std::string_view text, float fontSize,
                float lineAlign, Vector2 blockSize, const TextPlane& plane, Color color, float outlineWidth,
                Color outlineColor) {
    if (text.empty() || !font.IsLoaded()) return;
    const size_t first = out.Vertices().size();
    Lines(out, font, atlasTexture, text, fontSize, lineAlign, blockSize, plane, color);
    const size_t glyphs = out.Vertices().size() - first;
    if (outlineWidth <= 0 || glyphs == 0) return;
    // 0.7071 is about 1/√2, so the diagonal copies lie as far out as the straight ones: width 2
    // gives (1.41, 1.41), length 2.
    const float d = outlineWidth, e = outlineWidth * 0.7071f;
    const Vector2 offsets[8] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
    for (const Vector2& o : offsets)
        out.Repeat(first, glyphs, o.x * plane.xAxis + o.y * plane.yAxis, outlineColor, atlasTexture);
    out.MoveTailBefore(first, glyphs * 8);  // the outline goes under the letters
}

}  // namespace Platform
