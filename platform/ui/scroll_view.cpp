// ScrollView: pointer movement in pixels becomes content movement in the content parent's units.
#include "platform/ui/scroll_view.h"

namespace Platform {

// Records the pointer and content positions that Follow later measures from, so each move is
// computed from the start of the drag and errors do not add up. Without content nothing is
// recorded.
void ScrollView::OnBeginDrag(const PointerEventData& data) {
    RectNode* c = content.Get();
    if (!c) return;
    _dragging = true;
    _pointerStart = data.position;
    _contentStart = c->anchoredPosition;
}

void ScrollView::OnDrag(const PointerEventData& data) {
    if (_dragging) Follow(data.position);
}

void ScrollView::OnEndDrag(const PointerEventData& data) {
    if (!_dragging) return;
    Follow(data.position);
    _dragging = false;
}

void ScrollView::Follow(Vector2 pointer) {
    RectNode* c = content.Get();
    if (!c) return;
    const RectNode* parent = c->ParentRect();
    const Vector2 k = parent ? parent->PixelsPerUnit() : Vector2(1.0f);
    // At 0.5 pixels per unit, 30 pixels of movement become 60 units.
    const Vector2 offset = (pointer - _pointerStart) / k;
    // A locked axis keeps its current value, not the one from the drag's start.
    Vector2 next = c->anchoredPosition;
    if (horizontal) next.x = _contentStart.x + offset.x;
    if (vertical) next.y = _contentStart.y + offset.y;
    if (next == c->anchoredPosition) return;
    c->anchoredPosition = next;
    onValueChanged.Raise(next);
}

}  // namespace Platform
