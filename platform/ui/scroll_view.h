// ScrollView: moves its content rect with the pointer's drag, along the axes it allows.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_node.h"

namespace Platform {

// The content follows the finger one to one from where the drag began, without inertia or limits:
// whoever owns the pages decides where they settle after the drag. Other components on the same node
// receive the same pointer and drag events (a page swiper, for instance). The node needs a raycast
// graphic (a clear image will do) to catch presses between the pages.
class ScrollView : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectNode> content;
    bool horizontal = true;
    bool vertical = false;
    // Raised with the content's anchored position whenever a drag moves it.
    Event<Vector2> onValueChanged;

    bool IsDragging() const { return _dragging; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnDisable() override { _dragging = false; }

private:
    void Follow(Vector2 pointer);

    bool _dragging = false;
    Vector2 _pointerStart{0.0f};
    Vector2 _contentStart{0.0f};
};

}  // namespace Platform
