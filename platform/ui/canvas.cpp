// Canvas: the scale rule and the depth-first layout of rect nodes in hierarchy order.
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/assert.h"
#include "platform/engine/node.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace Platform {
namespace {
// Each layout walks a flat list of entries instead of the node tree. Flatten rebuilds that list
// when the hierarchy version changes, storing parents before children, and the layout then makes
// two passes over it. The first turns anchors into pixel rectangles from the parent's finished
// entry, and the second derives clips from the finished rectangles. Intersect serves nested clips;
// disjoint inputs give a zero size, not a negative one: spans 0..10 and 20..30 give lo 20, hi
// raised to 20, size 0.
UiRect Intersect(const UiRect& a, const UiRect& b) {
    const Vector2 lo = glm::max(a.min, b.min);
    const Vector2 hi = glm::max(glm::min(a.Max(), b.Max()), lo);
    return {lo, hi - lo};
}
}  // namespace

float Canvas::ScaleFor(Vector2 screen, Vector2 reference, CanvasScaleRule rule, float match) {
    // A zero or negative size, as before the screen is known, yields 1, which keeps the divisions
    // and logarithms below finite.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float byWidth = screen.x / reference.x;
    const float byHeight = screen.y / reference.y;
    if (rule == CanvasScaleRule::Expand) return std::min(byWidth, byHeight);
    const float t = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at match 0.5 give exp2(0.5 - 0.5)
    // = 1, where a plain average would give 1.25.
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

void Canvas::Layout(Vector2 screen, const UiInsets& safeArea, std::vector<Graphic*>* graphics,
                    const UiTextMeasurer* measurer) {
    // The initial version is the largest uint64_t, so the first layout normally flattens. The
    // lists hold raw pointers, valid only as long as any removal changes this version.
    if (GetNode().HierarchyVersion() != _flattenedVersion) Flatten();
    _scale = ScaleFor(screen, referenceResolution, scaleRule, matchWidthOrHeight);
    _sizeUnits = screen / _scale;
    const UiRect full{{0, 0}, screen};
    _safeRect.min = {safeArea.left, safeArea.bottom};
    _safeRect.size = glm::max(
        screen - Vector2(safeArea.left + safeArea.right, safeArea.bottom + safeArea.top), Vector2(0.0f));
    _root->_screenRect = full;
    _root->_pixelsPerUnit = Vector2(_scale);
    _root->_parentSizeUnits = _sizeUnits;
    // Parents come before their children, so each entry finds its parent's layout done.
    for (Entry& e : _entries) {
        PLATFORM_ASSERT(e.parent < static_cast<int>(&e - _entries.data()),
                        "a rect flattened before its parent");
        const bool canvasLevel = e.parent < 0;
        const UiRect parentPx = canvasLevel ? full : _entries[size_t(e.parent)].px;
        const Vector2 parentUnits = canvasLevel ? _sizeUnits : _entries[size_t(e.parent)].units;
        const Vector2 k = canvasLevel ? Vector2(_scale) : _entries[size_t(e.parent)].pixelsPerUnit;
        // Start with the parent's layout, so a node without a RectNode passes it unchanged to its
        // children.
        e.px = parentPx;
        e.units = parentUnits;
        e.pixelsPerUnit = k;
        RectNode* rect = e.rect;
        if (!rect) continue;
        UiRect within = parentPx;
        Vector2 withinUnits = parentUnits;
        // Only direct children of the canvas are fitted to the safe area here; deeper rects follow
        // their parent's rectangle.
        if (canvasLevel && !rect->ignoreSafeArea) {
            within = _safeRect;
            withinUnits = _safeRect.size / k;
        }
        const Vector2 aMin = within.min + rect->anchorMin * within.size;
        const Vector2 aMax = within.min + rect->anchorMax * within.size;
        const Vector3& s3 = e.node->LocalScale();
        const Vector2 s(s3.x, s3.y);
        // The local scale multiplies the pixel size but not the units. With k = 2, equal anchors,
        // sizeDelta 100 and scale 0.5, the size is 100 pixels at 1 pixel per unit, and children
        // still see 100 units.
        const Vector2 size = ((aMax - aMin) + rect->sizeDelta * k) * s;
        // The pivot is placed before the size is applied, so scaling grows or shrinks the
        // rectangle around it.
        const Vector2 pivotAt = aMin + (aMax - aMin) * rect->pivot + rect->anchoredPosition * k;
        e.px = {pivotAt - size * rect->pivot, size};
        e.pixelsPerUnit = k * s;
        e.units = (aMax - aMin) / k + rect->sizeDelta;
        rect->_parentSizeUnits = withinUnits;
        rect->_screenRect = e.px;
        rect->_pixelsPerUnit = e.pixelsPerUnit;
    }
    // Clips, once every rectangle is known: a scroll view's own rectangle (within any view above it)
    // bounds what lies below it.
    for (Entry& e : _entries) {
        PLATFORM_ASSERT(e.clipper < static_cast<int>(&e - _entries.data()),
                        "a clip from a view that is not above");
        PLATFORM_ASSERT(e.firstGraphic + e.graphicCount <= _graphics.size(),
                        "a rect's graphics past the list");
        e.clipped = e.clipper >= 0;
        if (e.clipped) {
            const Entry& view = _entries[size_t(e.clipper)];
            // The view's clip is already final because views precede their contents, so nested
            // views narrow it step by step.
            e.clip = view.clipped ? Intersect(view.px, view.clip) : view.px;
        }
        for (uint32_t i = 0; i < e.graphicCount; ++i)
            _graphics[e.firstGraphic + i]->SetClip(e.clipped, e.clip);
    }
    if (measurer)
        for (Text* text : _texts) text->Measure(measurer);
    if (graphics) graphics->insert(graphics->end(), _graphics.begin(), _graphics.end());
}

void Canvas::Flatten() {
    _entries.clear();
    _graphics.clear();
    _texts.clear();
    AppendGraphics(GetNode());
    // The canvas node's own graphics belong to no entry, so the clip pass in Layout never reaches
    // them.
    for (Graphic* g : _graphics) g->SetClip(false);
    FlattenChildren(GetNode(), -1, -1);
    _flattenedVersion = GetNode().HierarchyVersion();
}

void Canvas::FlattenChildren(Node& node, int parent, int clipper) {
    for (Node* child : node.Children()) {
        if (!child->ActiveSelf()) continue;
        Entry e;
        e.node = child;
        e.rect = child->GetComponent<RectNode>();
        e.parent = parent;
        e.clipper = clipper;
        e.scrollView = e.rect && child->GetComponent<ScrollView>();
        e.firstGraphic = static_cast<uint32_t>(_graphics.size());
        AppendGraphics(*child);
        e.graphicCount = static_cast<uint32_t>(_graphics.size()) - e.firstGraphic;
        // Stored before the recursion, which keeps parents ahead of children. Descendants refer to
        // it by index because growing the vector may move entries.
        _entries.push_back(e);
        const int self = static_cast<int>(_entries.size()) - 1;
        // A scroll view clips its descendants, while its own entry keeps the clipper from above.
        FlattenChildren(*child, self, e.scrollView ? self : clipper);
    }
}

void Canvas::AppendGraphics(Node& node) {
    // Disabled graphics are neither drawn nor hit.
    for (const auto& c : node.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->Enabled() || g->IsDestroying()) continue;
        _graphics.push_back(g);
        if (auto* text = dynamic_cast<Text*>(g)) _texts.push_back(text);
    }
}

}  // namespace Platform
