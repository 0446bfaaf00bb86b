// Font on SDL2_ttf: one face opened from the file in memory and set to each pixel size as it is needed,
// metrics and glyphs cached per size, bitmaps packed on shelves into one coverage atlas.
#include "platform/render/font/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/log.h"
#include "platform/render/font/font_files.h"

namespace Platform {

// The single TTF_Font that every pixel size shares. It holds one size at a time, so UseSize has to
// run before a metric or bitmap is asked of it.
struct Font::OpenFace {
    TTF_Font* font = nullptr;
    int pixels = 0;  // the size it is set to now
};

// What is cached for one pixel size. It owns no TTF_Font; `valid` stays false when the shared font
// refused the size, and the entry is kept as a record of that failure.
struct Font::Face {
    int pixels = 0;
    bool valid = false;
    FontMetrics metrics;
    std::unordered_map<uint32_t, Glyph> glyphs;
};

namespace {
// Rounds to whole pixels, so nearby sizes share a Face: 14.6 and 15.2 both give 15, and 0.3 rounds
// to 0 and is raised to 1.
int PixelSize(float fontSize) {
    return std::max(1, static_cast<int>(std::lround(fontSize)));
}
}  // namespace

Font& Font::Default() {
    static Font font(FindGameFont());
    return font;
}

// Reads the file's bytes but opens no face yet; FaceFor does that at the first size asked for. The
// atlas holds one coverage byte per pixel, starting at zero.
Font::Font(const std::string& path) : _path(path), _atlas(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0) {
    if (path.empty()) {
        Log::Warning("No game font found: install fonts-comfortaa or fonts-dejavu-core; text is not drawn");
        return;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Font engine failed to start: ") + TTF_GetError());
        return;
    }
    std::ifstream in(path, std::ios::binary);
    _data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (_data.empty()) Log::Error("Font file cannot be read: " + path);
}

Font::~Font() {
    // Members are destroyed after this body, so the bytes in `_data` that the font reads from
    // still exist while it closes.
    if (_face && _face->font) TTF_CloseFont(_face->font);
}

bool Font::UseSize(const Face& face) {
    if (!_face) return false;
    if (_face->pixels == face.pixels) return true;
    // Setting the size empties the font engine's own glyph cache; ours keeps every size's glyphs,
    // so it is asked again only for what is new.
    if (TTF_SetFontSize(_face->font, face.pixels) != 0) return false;
    _face->pixels = face.pixels;
    return true;
}

// Finds or creates the cache for a size, or returns nullptr when text can't be set in it. The
// entries are held by pointer, so a returned Face stays put when `_faces` grows.
Font::Face* Font::FaceFor(float fontSize) {
    if (!IsLoaded() || _faceFailed) return nullptr;
    const int pixels = PixelSize(fontSize);
    for (auto& face : _faces)
        if (face->pixels == pixels) return face->valid ? face.get() : nullptr;
    if (!_face) {
        // SDL reads straight from `_data` without copying it, so the vector must not change while
        // the font is open. The 1 hands the stream to SDL_ttf to close.
        TTF_Font* font =
            TTF_OpenFontRW(SDL_RWFromConstMem(_data.data(), static_cast<int>(_data.size())), 1, pixels);
        if (!font) {
            Log::Error(std::string("Font cannot be opened: ") + TTF_GetError());
            // Opening is not tried again, so the error is logged once and not on each text call.
            _faceFailed = true;
            return nullptr;
        }
        _face = std::make_unique<OpenFace>();
        _face->font = font;
        _face->pixels = pixels;
    }
    auto face = std::make_unique<Face>();
    face->pixels = pixels;
    if (UseSize(*face)) {
        face->valid = true;
        face->metrics.ascent = static_cast<float>(TTF_FontAscent(_face->font));
        // SDL_ttf gives the descent as a negative number below the baseline; it is stored as a
        // positive height.
        face->metrics.descent = static_cast<float>(-TTF_FontDescent(_face->font));
        face->metrics.lineHeight = static_cast<float>(TTF_FontLineSkip(_face->font));
    } else {
        Log::Error("Font cannot be set to " + std::to_string(pixels) + " pixels: " + TTF_GetError());
    }
    // A refused size is stored too, so the loop above finds it next time and returns nullptr
    // without another attempt or log line.
    _faces.push_back(std::move(face));
    return _faces.back()->valid ? _faces.back().get() : nullptr;
}

// Looks up or creates a glyph with its advance only; the bitmap waits for Pack. Pointers into the
// unordered_map survive later insertions, so callers may hold the result while more glyphs are
// added.
Glyph* Font::Metrics(Face& face, uint32_t codepoint) {
    auto it = face.glyphs.find(codepoint);
    if (it != face.glyphs.end()) return &it->second;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (!UseSize(face)) return nullptr;
    if (TTF_GlyphMetrics32(_face->font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        // Ends the fallback: another codepoint is retried as '?', and if that fails too the result
        // is nullptr rather than endless recursion.
        if (codepoint == 0xFFFD || codepoint == '?') return nullptr;
        return Metrics(face, '?');
    }
    Glyph glyph;
    glyph.advance = static_cast<float>(advance);
    return &face.glyphs.emplace(codepoint, glyph).first->second;
}

FontMetrics Font::Metrics(float fontSize) {
    if (Face* face = FaceFor(fontSize)) return face->metrics;
    // Without a face, layout still gets proportional estimates: size 20 gives ascent 16, descent 4
    // and line height 24.
    return {fontSize * 0.8f, fontSize * 0.2f, fontSize * 1.2f};
}

// Decodes one UTF-8 codepoint and moves `at` past it; `at` must be below the text's size.
// Malformed input gives U+FFFD and still advances at least one byte, so loops over text end.
uint32_t Font::NextCodepoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || at + static_cast<size_t>(extra) > text.size()) return 0xFFFD;
    // Keeps the lead byte's payload bits. For C3 A9, `extra` is 1 and the mask 0x1F, leaving 3;
    // the next byte adds 0x29, giving 0xE9.
    uint32_t cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        const uint8_t b = byte(at);
        // `at` stays on the offending byte, so it is decoded next as a lead of its own.
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b & 0x3F);
        ++at;
    }
    return cp;
}

float Font::LineWidth(std::string_view line, float fontSize) {
    Face* face = FaceFor(fontSize);
    float width = 0;
    for (size_t at = 0; at < line.size();) {
        const uint32_t cp = NextCodepoint(line, at);
        if (!face) {
            width += fontSize * 0.55f;
            continue;
        }
        if (const Glyph* g = Metrics(*face, cp)) width += g->advance;
    }
    return width;
}

Vector2 Font::Measure(std::string_view text, float fontSize) {
    const FontMetrics metrics = Metrics(fontSize);
    float width = 0;
    int lines = 1;
    size_t start = 0;
    // Runs one step past the end so that the last line, which has no newline after it, is measured
    // too.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            width = std::max(width, LineWidth(text.substr(start, i - start), fontSize));
            if (i < text.size()) ++lines;
            start = i + 1;
        }
    }
    if (text.empty()) return {0.0f, metrics.lineHeight};
    // Line height separates baselines, so the last line adds only ascent and descent. With the
    // estimates at size 20, two lines give 24 + 16 + 4 = 44.
    return {width, metrics.lineHeight * static_cast<float>(lines - 1) + metrics.ascent + metrics.descent};
}

void Font::ResetAtlas() {
    std::fill(_atlas.begin(), _atlas.end(), uint8_t{0});
    _shelfX = _shelfY = _shelfHeight = 0;
    // Glyphs packed before now carry an older generation, which is how AtlasGlyph knows their
    // coordinates no longer hold.
    ++_atlasGeneration;
    ++_atlasVersion;
    // The whole atlas counts as changed, since the cleared pixels differ as well.
    _changedX0 = _changedY0 = 0;
    _changedX1 = _changedY1 = kAtlasSize;
}

// Hands over the box of pixels changed since the last call and empties it, so a caller that
// ignores the result loses those changes.
bool Font::TakeChangedRegion(AtlasRegion& region) {
    region = {_changedX0, _changedY0, _changedX1 - _changedX0, _changedY1 - _changedY0};
    _changedX0 = _changedY0 = _changedX1 = _changedY1 = 0;
    return !region.Empty();
}

bool Font::Pack(Face& face, uint32_t codepoint, Glyph& glyph) {
    if (!UseSize(face)) return false;
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(_face->font, codepoint, SDL_Color{255, 255, 255, 255});
    if (!surface) return false;
    const int w = surface->w, h = surface->h;
    constexpr int kPad = 1;
    // Starts a new shelf below the tallest glyph of this one: with a shelf height of 20, it begins
    // 21 rows lower, leaving a blank row between.
    if (_shelfX + w + kPad > kAtlasSize) {
        _shelfX = 0;
        _shelfY += _shelfHeight + kPad;
        _shelfHeight = 0;
    }
    if (_shelfY + h + kPad > kAtlasSize) {
        // Full: start over; glyphs still in use pack again as they are drawn.
        ResetAtlas();
        if (w + kPad > kAtlasSize || h + kPad > kAtlasSize) {
            SDL_FreeSurface(surface);
            return false;
        }
    }
    SDL_LockSurface(surface);
    const SDL_PixelFormat* format = surface->format;
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, which may be larger than the width in bytes.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
            const uint8_t alpha = static_cast<uint8_t>((pixel & format->Amask) >> format->Ashift);
            _atlas[static_cast<size_t>(_shelfY + y) * kAtlasSize + static_cast<size_t>(_shelfX + x)] = alpha;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);

    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(_face->font, codepoint, &minX, &maxX, &minY, &maxY, &advance);
    glyph.atlasX = _shelfX;
    glyph.atlasY = _shelfY;
    glyph.width = w;
    glyph.height = h;
    // The rendered box starts at the pen (or left of it for a glyph that overhangs) and its top row is
    // the face's ascent above the baseline.
    glyph.offsetX = static_cast<float>(std::min(0, minX));
    // The bitmap's bottom edge relative to the baseline: ascent 30 and height 38 give -8, eight
    // pixels below it.
    glyph.offsetY = face.metrics.ascent - static_cast<float>(h);
    glyph.atlasGeneration = _atlasGeneration;
    // An empty box is replaced, not merged; merging with its zeros would stretch the region to the
    // atlas corner.
    if (_changedX1 <= _changedX0) {
        _changedX0 = _shelfX;
        _changedY0 = _shelfY;
        _changedX1 = _shelfX + w;
        _changedY1 = _shelfY + h;
    } else {
        _changedX0 = std::min(_changedX0, _shelfX);
        _changedY0 = std::min(_changedY0, _shelfY);
        _changedX1 = std::max(_changedX1, _shelfX + w);
        _changedY1 = std::max(_changedY1, _shelfY + h);
    }
    _shelfX += w + kPad;
    _shelfHeight = std::max(_shelfHeight, h);
    ++_atlasVersion;
    return true;
}

const Glyph* Font::AtlasGlyph(uint32_t codepoint, float fontSize) {
    Face* face = FaceFor(fontSize);
    if (!face) return nullptr;
    Glyph* glyph = Metrics(*face, codepoint);
    if (!glyph) return nullptr;
    // Blanks need only their advance, so they take no atlas space.
    if (codepoint == ' ' || codepoint == '\t') return glyph;
    // A full atlas starts over inside Pack: glyphs packed earlier this frame pack again next frame.
    if (glyph->atlasGeneration != _atlasGeneration) Pack(*face, codepoint, *glyph);
    return glyph;
}

Vector2 MeasureText(float fontSize, std::string_view text) {
    return Font::Default().Measure(text, fontSize);
}

const UiTextMeasurer& DefaultTextMeasurer() {
    static const FontTextMeasurer measurer;
    return measurer;
}

}  // namespace Platform
