// Font: the game font at any pixel size, its metrics for layout and a glyph atlas for drawing. Measuring
// needs no graphics device, so layout works headless too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/ui_draw_sink.h"

namespace Platform {

struct FontMetrics {
    float ascent = 0;   // above the baseline
    float descent = 0;  // below it, positive
    float lineHeight = 0;
};

struct Glyph {
    float advance = 0;
    // The bitmap in the atlas (texels) and where it sits from the pen on the baseline (pixels, y up).
    int atlasX = 0, atlasY = 0, width = 0, height = 0;
    float offsetX = 0, offsetY = 0;
    uint64_t atlasGeneration = 0;  // packed in this generation of the atlas; 0: not packed
};

// A rectangle of atlas texels, rows from the top.
struct AtlasRegion {
    int x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};

class Font {
public:
    static constexpr int kAtlasSize = 1024;

    // The process's game font, loaded on first use.
    static Font& Default();

    explicit Font(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool IsLoaded() const { return !_data.empty(); }
    const std::string& Path() const { return _path; }

    // Sizes in pixels; text is UTF-8, lines split at '\n'.
    Vector2 Measure(std::string_view text, float fontSize);
    float LineWidth(std::string_view line, float fontSize);
    FontMetrics Metrics(float fontSize);
    // The glyph with its bitmap packed in the atlas (packing it now if needed); nullptr for none.
    const Glyph* AtlasGlyph(uint32_t codepoint, float fontSize);

    // One-channel coverage, kAtlasSize squared; the version changes whenever pixels change.
    const std::vector<uint8_t>& AtlasPixels() const { return _atlas; }
    uint64_t AtlasVersion() const { return _atlasVersion; }
    // Changes when a full atlas starts over: glyphs placed from an older generation are stale.
    uint64_t AtlasGeneration() const { return _atlasGeneration; }
    // The part of the atlas whose pixels changed since the last call, so only that is uploaded (a
    // restart covers the whole atlas); false when nothing changed.
    bool TakeChangedRegion(AtlasRegion& region);
    // Faces opened from the font file: one, whatever the number of sizes in use.
    int OpenFaceCount() const { return _face != nullptr ? 1 : 0; }

    // Decodes one UTF-8 code point and advances `at`; malformed bytes read as U+FFFD.
    static uint32_t NextCodepoint(std::string_view text, size_t& at);

private:
    // What is known of the font at one pixel size; the one open face is switched to that size
    // when the font engine is asked something new.
    struct Face;
    Face* FaceFor(float fontSize);
    bool UseSize(const Face& face);
    Glyph* Metrics(Face& face, uint32_t codepoint);
    bool Pack(Face& face, uint32_t codepoint, Glyph& glyph);
    void ResetAtlas();

    std::string _path;
    std::vector<uint8_t> _data;  // the font file, read once
    struct OpenFace;             // the font engine's face: the header names no font library
    std::unique_ptr<OpenFace> _face;
    bool _faceFailed = false;
    std::vector<std::unique_ptr<Face>> _faces;
    std::vector<uint8_t> _atlas;
    uint64_t _atlasVersion = 1;
    uint64_t _atlasGeneration = 1;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    int _changedX0 = 0, _changedY0 = 0, _changedX1 = 0, _changedY1 = 0;  // empty when x1 <= x0
};

// Width and height of `text` at `fontSize` pixels in the game font.
Vector2 MeasureText(float fontSize, std::string_view text);

// The measurer the UI lays text out with, backed by the game font.
class FontTextMeasurer : public UiTextMeasurer {
public:
    Vector2 Measure(std::string_view text, float fontSize) const override {
        return MeasureText(fontSize, text);
    }
};
const UiTextMeasurer& DefaultTextMeasurer();

}  // namespace Platform
