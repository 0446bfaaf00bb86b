// Text: measures when needed and places the text block in its rectangle by its alignment.
#include "platform/ui/text.h"

#include <algorithm>

#include "platform/ui/rect_node.h"

namespace Platform {

// Keeps a cached pixel size for the string and uses it to place the text block. The setters only
// mark the cache stale; Measure refreshes it, and BuildDrawCommand calls Measure before reading
// it.
void Text::SetText(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    _dirty = true;
}

void Text::SetFontSize(float size) {
    _fontSize = std::max(size, 0.0f);
    _dirty = true;
}

void Text::Measure(const UiTextMeasurer* measurer) {
    const RectNode& rect = Rect();
    const float pixelSize = _fontSize * std::min(rect.PixelsPerUnit().x, rect.PixelsPerUnit().y);
    const float width = shrinkToFit ? rect.ScreenRect().size.x : -1;
    if (!_dirty && pixelSize == _measuredPixelSize && width == _measuredWidth && measurer == _measuredWith)
        return;
    _measured = measurer && !_text.empty() ? measurer->Measure(_text, pixelSize) : Vector2(0.0f);
    _drawnPixelSize = pixelSize;
    // Glyph widths scale almost but not quite with the size (whole-pixel advances): a second step
    // takes up what the first left over.
    for (int step = 0; step < 2 && shrinkToFit && width > 0 && _measured.x > width; ++step) {
        _drawnPixelSize *= width / _measured.x;
        _measured = measurer->Measure(_text, _drawnPixelSize);
    }
    _measuredPixelSize = pixelSize;
    _measuredWidth = width;
    _measuredWith = measurer;
    _dirty = false;
}

int Text::BuildDrawCommand(UiDrawCommand& out, const UiTextMeasurer* measurer) {
    if (_text.empty()) return 0;
    const RectNode& rect = Rect();
    const float scale = std::min(rect.PixelsPerUnit().x, rect.PixelsPerUnit().y);
    const float pixelSize = _fontSize * scale;
    Measure(measurer);
    out = UiDrawCommand{};
    out.kind = UiDrawCommand::Kind::Text;
    out.rect = rect.ScreenRect();
    out.color = DrawColor();
    out.text = _text;
    out.fontSize = _drawnPixelSize;
    out.textSize = _measured;
    out.alignment = alignment;
    out.outlineWidth = outlineWidth * scale * (pixelSize > 0 ? _drawnPixelSize / pixelSize : 1.0f);
    out.outlineColor = outlineColor;
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    const Vector2 spare = out.rect.size - _measured;
    out.textOrigin.x = out.rect.min.x + spare.x * (column * 0.5f);
    out.textOrigin.y = out.rect.min.y + spare.y * ((2 - row) * 0.5f);
    ApplyClip(out);
    return 1;
}

}  // namespace Platform
