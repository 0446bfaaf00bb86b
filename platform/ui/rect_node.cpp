// RectNode: anchor presets, the rectangle relative to the pivot, and a new node placed at an anchor.
#include "platform/ui/rect_node.h"

#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"

namespace Platform {

// Sets up the anchors, pivot and offsets that the canvas layout turns into pixels, and reads back
// the parent size that layout stored.
void RectNode::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectNode::SetAnchor(Vector2 anchorAndPivot) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
}

UiRect RectNode::Rect() const {
    // Uses the parent size from the last layout. A 400-unit parent, anchors 0..1 and sizeDelta -40
    // give 360; pivot 0.5 puts the minimum at -180.
    const Vector2 size = (anchorMax - anchorMin) * _parentSizeUnits + sizeDelta;
    return {-pivot * size, size};
}

RectNode* RectNode::ParentRect() const {
    for (Node* n = GetNode().Parent(); n; n = n->Parent())
        if (auto* r = n->GetComponent<RectNode>()) return r;
    return nullptr;
}

RectNode* CreateRectNode(std::string name, Node* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rect = CreateNode(std::move(name), parent)->AddComponent<RectNode>();
    // Equal anchors span nothing, so sizeDelta is the full size.
    rect->SetAnchor(anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

}  // namespace Platform
