// Text: a string in a font size, colour and outline, aligned in its rectangle.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/graphic.h"
#include "platform/ui/ui_types.h"

namespace Platform {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    // Reference units (the canvas scales it like every other size).
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float outlineWidth = 0;  // reference units; 0: no outline
    Color outlineColor{0, 0, 0, 1};
    // A text wider than its rectangle is drawn smaller, just small enough to fit its width (a counter
    // that grew more digits than its box was made for).
    bool shrinkToFit = false;

    // The text's size in pixels at the current scale (shrunk to fit where asked), from the measurer
    // the UI was given.
    Vector2 MeasuredSize() const { return _measured; }
    // Measures again if the string, the size or the scale changed since the last time (the layout
    // does this every frame, so MeasuredSize is current even where nothing is drawn).
    void Measure(const UiTextMeasurer* measurer);

    int BuildDrawCommand(UiDrawCommand& out, const UiTextMeasurer* measurer) override;

private:
    std::string _text;
    float _fontSize = 48;
    // Measuring asks the font engine, so it is redone only when text or pixel size change.
    Vector2 _measured{0.0f};
    float _measuredPixelSize = -1;
    float _measuredWidth = -1;  // the rectangle's width in pixels it was fitted to
    float _drawnPixelSize = 0;  // the pixel size it is drawn at: the asked one, or smaller to fit
    const UiTextMeasurer* _measuredWith = nullptr;
    bool _dirty = true;
};

}  // namespace Platform
