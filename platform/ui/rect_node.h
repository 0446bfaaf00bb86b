// RectNode: a UI node's rectangle: anchors in its parent, pivot, size and anchored position.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/ui_types.h"

namespace Platform {

// Layout, in the canvas's reference units (a 1080×1920 layout unless the canvas says otherwise):
//   the anchors pick two points of the parent's rectangle (0..1 of its size); the rectangle is the
//   span between them grown by sizeDelta; its pivot (0..1 of its own size) sits at the anchors' point
//   for the pivot, moved by anchoredPosition. The node's local scale (x, y) scales it about the pivot,
//   children included. The node's position and rotation are not used.
class RectNode : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchoredPosition{0.0f};
    // A direct child of a canvas normally lays out inside the screen's safe area; a background that
    // should reach under a notch sets this.
    bool ignoreSafeArea = false;

    // Stretches over the whole parent (anchors 0..1, no size delta, no offset).
    void StretchToParent();
    // Sets anchors and pivot to one point of the parent, keeping the size.
    void SetAnchor(Vector2 anchorAndPivot);

    // The rectangle relative to the pivot, in reference units, from the parent's current layout.
    UiRect Rect() const;
    // Where the last layout put this node on screen, in pixels.
    const UiRect& ScreenRect() const { return _screenRect; }
    // Screen pixels per reference unit at this node (the canvas scale times the node scales above).
    Vector2 PixelsPerUnit() const { return _pixelsPerUnit; }

    RectNode* ParentRect() const;

private:
    friend class Canvas;
    UiRect _screenRect;
    Vector2 _pixelsPerUnit{1.0f};
    Vector2 _parentSizeUnits{0.0f};
};

// A new node under `parent` (the scene root when null) with a RectNode whose `anchor` point sits on
// the parent's same point (anchors and pivot there), moved by `position` (reference units, y up),
// `size` units large.
RectNode* CreateRectNode(std::string name, Node* parent, Vector2 anchor, Vector2 position, Vector2 size);

}  // namespace Platform
