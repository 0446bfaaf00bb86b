// Graphic: rectangle lookup and the default hit test.
#include "platform/ui/graphic.h"

#include "platform/engine/node.h"
#include "platform/ui/rect_node.h"

namespace Platform {

// Ties a graphic to the RectNode on its own node, adding one on waking or first use, and hit-tests
// against that node's last screen rectangle.
void Graphic::Awake() {
    if (!GetNode().GetComponent<RectNode>()) GetNode().AddComponent<RectNode>();
}

RectNode& Graphic::Rect() const {
    if (!_rect) _rect = GetNode().GetComponent<RectNode>();
    if (!_rect) _rect = GetNode().AddComponent<RectNode>();
    return *_rect;
}

bool Graphic::HitTest(Vector2 screen) const {
    return Rect().ScreenRect().Contains(screen);
}

}  // namespace Platform
