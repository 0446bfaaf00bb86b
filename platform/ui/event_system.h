// EventSystem: hands the pointer to the topmost widget under it and turns presses into UI events.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/ui/pointer_handlers.h"

namespace Platform {

class Graphic;
class Node;

struct PointerFrame {
    bool down = false;  // pressed this frame
    bool held = false;
    bool up = false;  // released this frame
    Vector2 position{0.0f};
};

// Rules:
//   - the target is the last-drawn active, enabled raycast graphic containing the pointer;
//   - pointer-down goes to the first node from the target upwards with a down handler (or, without
//     one, the first with a click handler); pointer-up goes to that same node;
//   - a drag begins once the pointer is `dragThreshold` pixels from the press, on the first node
//     upwards with a drag handler; it ends with the release;
//   - a click needs the release over the node that got the press, with no movement past the threshold.
//   - when a drag begins on another node than the pressed one, the pressed node gets its pointer-up
//     at once (a button inside a scroll view lets go when the view starts moving).
class EventSystem {
public:
    EventSystem();

    float dragThreshold = 10.0f;  // pixels

    // One frame: `drawOrder` lists the graphics as painted, back to front.
    void Process(const PointerFrame& pointer, const std::vector<Graphic*>& drawOrder);
    // Lets go of the current press (pointer-up, no click), ends a drag and leaves the hovered node,
    // as when another screen comes over the widgets. Not to be called from inside Process.
    void Cancel();
    // The topmost raycast target at `screen`, or nullptr.
    static Graphic* Raycast(Vector2 screen, const std::vector<Graphic*>& drawOrder);

    Node* PressedNode() const { return _pressed.Get(); }
    Node* DraggedNode() const { return _dragging ? _drag.Get() : nullptr; }
    Node* HoveredNode() const { return _hover.Get(); }
    bool IsPointerOverWidget() const { return _hover.Get() != nullptr; }

private:
    template <class I>
    static Node* FindHandler(Node* from);
    template <class I, class F>
    void Raise(Node* target, F&& call);
    void Release();

    PointerEventData _data;
    Ref<Node> _hover;         // the raycast target's node
    Ref<Node> _hoverEntered;  // the node that got the last pointer-enter
    Ref<Node> _pressed;
    Ref<Node> _clickTarget;
    Ref<Node> _drag;
    bool _pressActive = false;
    bool _dragging = false;
    bool _eligibleForClick = false;
    bool _pressedGotUp = false;
    Vector2 _lastPosition{0.0f};
    bool _hasLastPosition = false;
    std::vector<Ref<Component>> _scratch;  // the receivers of one event: a handler may remove any of them
};

}  // namespace Platform
