// Canvas: the scale rule and the depth-first layout of rect nodes in hierarchy order.
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/node.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/ui_system.h"

namespace Platform {
namespace {
// Disabled graphics are neither drawn nor hit.
void AppendGraphics(Node& node, std::vector<Graphic*>& graphics) {
    const size_t before = graphics.size();
    node.GetComponents<Graphic>(graphics);
    auto keepEnd = std::remove_if(graphics.begin() + static_cast<std::ptrdiff_t>(before), graphics.end(),
                                  [](Graphic* g) { return !g->Enabled(); });
    graphics.erase(keepEnd, graphics.end());
}
}  // namespace

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, CanvasScaleRule rule, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float byWidth = screen.x / reference.x;
    const float byHeight = screen.y / reference.y;
    if (rule == CanvasScaleRule::Expand) return std::min(byWidth, byHeight);
    const float t = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(std::log2(byWidth) * (1 - t) + std::log2(byHeight) * t);
}

void Canvas::Awake() {
    _root = GetNode().GetComponent<RectNode>();
    if (!_root) _root = GetNode().AddComponent<RectNode>();
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Register(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Unregister(*this);
}

void Canvas::Layout(Vector2 screen, const UiInsets& safeArea, std::vector<Graphic*>* graphics) {
    _scale = ScaleFor(screen, referenceResolution, scaleRule, matchWidthOrHeight);
    _sizeUnits = screen / _scale;
    const UiRect full{{0, 0}, screen};
    _safeRect.min = {safeArea.left, safeArea.bottom};
    _safeRect.size = glm::max(
        screen - Vector2(safeArea.left + safeArea.right, safeArea.bottom + safeArea.top), Vector2(0.0f));
    _root->_screenRect = full;
    _root->_pixelsPerUnit = Vector2(_scale);
    _root->_parentSizeUnits = _sizeUnits;
    if (graphics) AppendGraphics(GetNode(), *graphics);
    LayoutChildren(GetNode(), full, _sizeUnits, Vector2(_scale), true, graphics);
}

void Canvas::LayoutChildren(Node& node, const UiRect& parentPx, Vector2 parentUnits, Vector2 k,
                            bool canvasLevel, std::vector<Graphic*>* graphics) {
    for (Node* child : node.Children()) {
        if (!child->ActiveSelf()) continue;
        RectNode* rect = child->GetComponent<RectNode>();
        UiRect px = parentPx;
        Vector2 units = parentUnits;
        Vector2 childK = k;
        if (rect) {
            UiRect within = parentPx;
            Vector2 withinUnits = parentUnits;
            if (canvasLevel && !rect->ignoreSafeArea) {
                within = _safeRect;
                withinUnits = _safeRect.size / k;
            }
            const Vector2 aMin = within.min + rect->anchorMin * within.size;
            const Vector2 aMax = within.min + rect->anchorMax * within.size;
            const Vector3& s3 = child->LocalScale();
            const Vector2 s(s3.x, s3.y);
            const Vector2 size = ((aMax - aMin) + rect->sizeDelta * k) * s;
            const Vector2 pivotAt = aMin + (aMax - aMin) * rect->pivot + rect->anchoredPosition * k;
            px = {pivotAt - size * rect->pivot, size};
            childK = k * s;
            units = (aMax - aMin) / k + rect->sizeDelta;
            rect->_parentSizeUnits = withinUnits;
            rect->_screenRect = px;
            rect->_pixelsPerUnit = childK;
        }
        if (graphics) AppendGraphics(*child, *graphics);
        LayoutChildren(*child, px, units, childK, false, graphics);
    }
}

}  // namespace Platform
