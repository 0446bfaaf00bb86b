// EventSystem: raycast, hover, press, drag and click routing over the canvases' drawing order.
#include "platform/ui/event_system.h"

#include "platform/engine/node.h"
#include "platform/ui/graphic.h"

namespace Platform {
namespace {
// Process finds the topmost hit graphic each frame, updates hover, then carries one press from
// pointer-down through an optional drag to Release. FindHandler picks the node for an event and
// Raise delivers it to that node's components. The chosen nodes are kept in Refs between frames
// and read again before each use. Cancel ends a press through the same Release, with the click
// ruled out first.
bool Live(Node* node) {
    return node && node->ActiveInHierarchy() && !node->IsDestroying();
}
}  // namespace

EventSystem::EventSystem() {
    _scratch.reserve(16);
}

Graphic* EventSystem::Raycast(Vector2 screen, const std::vector<Graphic*>& drawOrder) {
    // The list runs back to front, so walking it backwards makes the first match the topmost one.
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget || !g->IsActiveAndEnabled() || g->IsDestroying()) continue;
        if (g->IsClipped() && !g->ClipRect().Contains(screen)) continue;  // scrolled out of its view
        if (g->HitTest(screen)) return g;
    }
    return nullptr;
}

template <class I>
Node* EventSystem::FindHandler(Node* from) {
    // The search includes the starting node; a disabled handler does not stop it, so the event can
    // pass to an ancestor.
    for (Node* n = from; n; n = n->Parent()) {
        for (const auto& c : n->Components())
            if (c->IsActiveAndEnabled() && !c->IsDestroying() && dynamic_cast<I*>(c.get())) return n;
    }
    return nullptr;
}

template <class I, class F>
void EventSystem::Raise(Node* target, F&& call) {
    if (!Live(target)) return;
    // A handler may add components; the list is taken first so they wait for the next event.
    _scratch.clear();
    for (const auto& c : target->Components()) _scratch.emplace_back(c.get());
    // Each receiver is checked again just before its call, because an earlier handler may have
    // removed or disabled it.
    for (size_t i = 0; i < _scratch.size(); ++i) {
        Component* c = _scratch[i].Get();
        if (!c || !c->IsActiveAndEnabled() || c->IsDestroying()) continue;
        if (I* handler = dynamic_cast<I*>(c)) call(*handler);
    }
}

void EventSystem::Process(const PointerFrame& pointer, const std::vector<Graphic*>& drawOrder) {
    // The first frame has no earlier position, so its delta is zero rather than a jump from the
    // origin.
    _data.delta = _hasLastPosition ? pointer.position - _lastPosition : Vector2(0.0f);
    _data.position = pointer.position;
    _lastPosition = pointer.position;
    _hasLastPosition = true;

    Graphic* hit = Raycast(pointer.position, drawOrder);
    Node* hitNode = hit ? &hit->GetNode() : nullptr;
    _hover = hitNode;
    _data.hovered = hitNode;
    _data.pressed = _pressed.Get();

    Node* enterTarget = FindHandler<IPointerEnterHandler>(hitNode);
    // Handler nodes are compared, not hit nodes, so moving between two children of one handler
    // raises neither exit nor enter.
    if (enterTarget != _hoverEntered.Get()) {
        Raise<IPointerExitHandler>(_hoverEntered.Get(),
                                   [&](IPointerExitHandler& h) { h.OnPointerExit(_data); });
        _hoverEntered = enterTarget;
        Raise<IPointerEnterHandler>(enterTarget, [&](IPointerEnterHandler& h) { h.OnPointerEnter(_data); });
    }

    if (pointer.down && !_pressActive) {
        _pressActive = true;
        _dragging = false;
        _eligibleForClick = true;
        _pressedGotUp = false;
        _data.pressPosition = pointer.position;
        _data.dragging = false;
        Node* downTarget = FindHandler<IPointerDownHandler>(hitNode);
        _clickTarget = FindHandler<IPointerClickHandler>(hitNode);
        _pressed = downTarget ? downTarget : _clickTarget.Get();
        _drag = FindHandler<IDragHandler>(hitNode);
        // One node receives all three drag events, and a node with OnDrag wins over a nearer one
        // that only handles begin or end.
        if (!_drag) _drag = FindHandler<IBeginDragHandler>(hitNode);
        if (!_drag) _drag = FindHandler<IEndDragHandler>(hitNode);
        _data.pressed = _pressed.Get();
        Raise<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
    }

    if (_pressActive) {
        const Vector2 moved = pointer.position - _data.pressPosition;
        // Squared lengths avoid a root: with a threshold of 10, a move of (6, 8) gives 100 >= 100
        // and counts as past it.
        const bool pastThreshold = glm::dot(moved, moved) >= dragThreshold * dragThreshold;
        // This stays off for the rest of the press, even if the pointer comes back or nothing can
        // be dragged.
        if (pastThreshold) _eligibleForClick = false;
        if (!_dragging && pastThreshold && Live(_drag.Get())) {
            _dragging = true;
            _data.dragging = true;
            if (_pressed.Get() != _drag.Get() && !_pressedGotUp) {
                // Set before the call so that Release does not send a second pointer-up.
                _pressedGotUp = true;
                Raise<IPointerUpHandler>(_pressed.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
            }
            Raise<IBeginDragHandler>(_drag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
        } else if (_dragging && (_data.delta.x != 0 || _data.delta.y != 0)) {
            // The frame that begins a drag raises no OnDrag, and neither does one without
            // movement.
            Raise<IDragHandler>(_drag.Get(), [&](IDragHandler& h) { h.OnDrag(_data); });
        }
    }

    // A press also ends when the button is simply no longer held; down and up in one frame press
    // and release within this call.
    if (_pressActive && (pointer.up || !pointer.held)) Release();
}

void EventSystem::Cancel() {
    if (_pressActive) {
        _eligibleForClick = false;
        Release();
    }
    Raise<IPointerExitHandler>(_hoverEntered.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(_data); });
    _hoverEntered.Reset();
    _hover.Reset();
}

void EventSystem::Release() {
    Node* hitNode = _hover.Get();
    if (!_pressedGotUp)
        Raise<IPointerUpHandler>(_pressed.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
    // Pressing one child and releasing over another still clicks if both lead to the same handler.
    // The null check matters because two missing handlers would compare equal.
    if (_eligibleForClick && _clickTarget.Get() &&
        FindHandler<IPointerClickHandler>(hitNode) == _clickTarget.Get())
        Raise<IPointerClickHandler>(_clickTarget.Get(),
                                    [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    if (_dragging) {
        // OnEndDrag sees dragging as false, while a pointer-up raised above during a drag still
        // sees it as true.
        _data.dragging = false;
        Raise<IEndDragHandler>(_drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
    }
    _pressActive = false;
    _dragging = false;
    _eligibleForClick = false;
    _pressed.Reset();
    _clickTarget.Reset();
    _drag.Reset();
}

}  // namespace Platform
