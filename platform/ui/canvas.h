// Canvas: the root of a UI tree; scales a reference layout to the screen and lays out its rect nodes.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/ui_types.h"

namespace Platform {

class Graphic;
class RectNode;

// How reference units become pixels.
//   Expand: the scale that fits the whole reference layout on the screen, min(w/refW, h/refH); the
//     screen's extra length goes to the longer side. On a 9:19.5 phone a 1080×1920 layout keeps its
//     full width and gains height; on a 3:4 tablet it keeps its full height and gains width. This is
//     the default: nothing authored for 9:16 is ever cut off.
//   MatchWidthOrHeight: the log-space blend of the width ratio (factor 0) and the height ratio
//     (factor 1), for layouts that prefer one axis.
enum class CanvasScaleRule { Expand, MatchWidthOrHeight };

struct UiInsets {
    float left = 0, bottom = 0, right = 0, top = 0;  // pixels
};

class Canvas : public Component {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    CanvasScaleRule scaleRule = CanvasScaleRule::Expand;
    float matchWidthOrHeight = 0;
    // Higher orders are drawn later, on top, and get the pointer first.
    int sortingOrder = 0;
    // Laid over the game by the platform (an advert): while the game is held, overlay canvases
    // alone get the pointer.
    bool overlay = false;

    static float ScaleFor(Vector2 screen, Vector2 reference, CanvasScaleRule rule, float match);

    // Lays out every active rect node below the canvas for a screen of `screen` pixels with the given
    // safe-area insets, and appends the enabled graphics in drawing order to `graphics` when given.
    void Layout(Vector2 screen, const UiInsets& safeArea = {}, std::vector<Graphic*>* graphics = nullptr);

    float ScaleFactor() const { return _scale; }
    // The canvas in reference units (the screen divided by the scale).
    Vector2 SizeInUnits() const { return _sizeUnits; }
    // The safe area in screen pixels.
    const UiRect& SafeRect() const { return _safeRect; }
    RectNode& Root() const { return *_root; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LayoutChildren(Node& node, const UiRect& parentPx, Vector2 parentUnits, Vector2 pixelsPerUnit,
                        bool canvasLevel, std::vector<Graphic*>* graphics);

    RectNode* _root = nullptr;
    float _scale = 1;
    Vector2 _sizeUnits{0.0f};
    UiRect _safeRect;
};

}  // namespace Platform
