// ScrollingStorePages: the page rule at the end of a swipe and the glide towards the chosen page.
#include "game/store/scrolling_store_pages.h"

#include <algorithm>
#include <cmath>

#include "game/hud/ui_controller.h"
#include "platform/engine/node.h"
#include "platform/ui/rect_node.h"

namespace Game {

void ScrollingStorePages::OnPointerDown(const Platform::PointerEventData&) {
    _drag = true;
}

void ScrollingStorePages::OnPointerUp(const Platform::PointerEventData&) {
    _drag = false;
}

void ScrollingStorePages::OnBeginDrag(const Platform::PointerEventData& data) {
    _lastMousePos = data.position;
    // A swipe that starts on a card gives its press to the card, not to the strip: the glide must
    // still hold off while the finger moves the pages.
    _drag = true;
}

void ScrollingStorePages::OnEndDrag(const Platform::PointerEventData& data) {
    _drag = false;
    const float dx = data.position.x - _lastMousePos.x;
    if (std::fabs(dx) >= kSwipePixels) _selectedIndex += dx > 0 ? -1 : 1;
    const Platform::RectNode* content = _content.Get();
    const int pages = content ? content->GetNode().ChildCount() : 0;
    _selectedIndex = std::clamp(_selectedIndex, 0, std::max(pages - 1, 0));
    if (UIController* hud = _hud.Get()) hud->ChangeStorePage(_selectedIndex);
}

void ScrollingStorePages::Update() {
    if (_drag) return;
    Platform::RectNode* content = _content.Get();
    if (!content || _selectedIndex >= content->GetNode().ChildCount()) return;
    const auto* page = content->GetNode().Child(_selectedIndex)->GetComponent<Platform::RectNode>();
    if (!page) return;
    // The strip's anchor meets the selected page where the strip stands at minus the page's offset.
    const float target = -page->anchoredPosition.x;
    const float c = content->anchoredPosition.x;
    content->anchoredPosition.x = c + (target - c) * kGlidePerFrame;
}

}  // namespace Game
