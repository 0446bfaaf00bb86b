// The UI's drawing seam: what a canvas hands the renderer each frame, and how text is measured.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/ui/ui_types.h"

namespace Platform {

// One widget's drawing, in screen pixels (bottom-left origin), in the order it must be painted.
struct UiDrawCommand {
    enum class Kind : uint8_t { Shape, Text };
    Kind kind = Kind::Shape;
    UiRect rect;  // shapes: the part to paint (horizontal and vertical fills are already cut); text: its box
    Color color;  // the widget's colour times any tint (a button's state)
    // Shapes.
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 0;  // pixels
    uint32_t texture = 0;    // 0: plain colour
    UiRect uv{{0, 0}, {1, 1}};
    // A radial fill is left to the painter: the visible sweep of `fillAmount` (0..1) from `fillOrigin`.
    bool radial = false;
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Top;
    bool fillClockwise = true;
    // Text: the string lives in its widget and is valid while the command is handled.
    std::string_view text;
    float fontSize = 0;     // pixels
    Vector2 textOrigin{0};  // bottom-left of the measured text block
    Vector2 textSize{0};    // as measured
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float outlineWidth = 0;  // pixels; 0: none
    Color outlineColor{0, 0, 0, 1};
    // Only what lies inside `clip` is painted (content of a scroll view).
    bool clipped = false;
    UiRect clip;
};

// A frame's painting is BeginFrame, then every command in drawing order. A sink may keep what it
// made of the last frame's commands and make again only what differs.
class UiDrawSink {
public:
    virtual ~UiDrawSink() = default;
    // False where nothing would be drawn (a headless renderer): the UI then submits nothing.
    virtual bool Draws() const { return true; }
    virtual void BeginFrame() {}
    virtual void Submit(const UiDrawCommand& command) = 0;
};

class UiTextMeasurer {
public:
    virtual ~UiTextMeasurer() = default;
    // Width and height in pixels of `text` set at `fontSize` pixels (lines split at '\n').
    virtual Vector2 Measure(std::string_view text, float fontSize) const = 0;
};

}  // namespace Platform
