// Graphic: the base of drawn widgets: colour, a tint set by controls, and whether it catches the pointer.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/ui_draw_sink.h"

namespace Platform {

class RectNode;
class UiTextMeasurer;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    // Only raycast targets can be hit by the pointer; the others are drawn and let it through.
    bool raycastTarget = true;

    // A multiplier on the colour, owned by a control (a button's state colour).
    void SetTint(Color tint) { _tint = tint; }
    Color Tint() const { return _tint; }
    Color DrawColor() const {
        return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a};
    }

    // The node's RectNode (added when the graphic wakes, if missing).
    RectNode& Rect() const;
    void Awake() override;

    // Fills the commands that draw this graphic at its laid-out rectangle; returns how many (0..1).
    virtual int BuildDrawCommand(UiDrawCommand& out, const UiTextMeasurer* measurer) = 0;
    // Whether the pointer at `screen` hits this graphic (its rectangle, by default).
    virtual bool HitTest(Vector2 screen) const;

    // Inside a scroll view, only the part of the graphic within the view shows and takes the pointer:
    // the layout sets this every frame. Unclipped: the whole graphic.
    bool IsClipped() const { return _clipped; }
    const UiRect& ClipRect() const { return _clip; }
    void SetClip(bool clipped, const UiRect& clip = {}) {
        _clipped = clipped;
        _clip = clip;
    }
    // The clip as the graphic's draw commands carry it.
    void ApplyClip(UiDrawCommand& command) const {
        command.clipped = _clipped;
        command.clip = _clip;
    }

private:
    bool _clipped = false;
    UiRect _clip;
    Color _tint{1, 1, 1, 1};
    mutable RectNode* _rect = nullptr;
};

}  // namespace Platform
