// The pointer events the UI raises, and the interfaces a component implements to receive them.
#pragma once

#include "platform/engine/math.h"

namespace Platform {

class Node;

struct PointerEventData {
    Vector2 position{0.0f};       // screen pixels, bottom-left origin
    Vector2 pressPosition{0.0f};  // where the current press began
    Vector2 delta{0.0f};          // movement since the last frame
    bool dragging = false;
    Node* pressed = nullptr;  // the node that received the pointer-down (for this call only)
    Node* hovered = nullptr;  // the topmost raycast target under the pointer (for this call only)
};

// The event system looks, from the node under the pointer upwards, for the first node with a
// component of the event's interface; every such component on that node receives the event.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
// Goes to the node that received the pointer-down, wherever the pointer is now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
// A press and a release over the same node, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};
// A drag starts once the pointer has moved the drag threshold from where it was pressed.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace Platform
