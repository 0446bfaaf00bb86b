// ScrollingStorePages: the store's pages side by side; a sideways swipe turns the page, and the strip
// glides until the chosen page sits at its anchor.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/ui/pointer_handlers.h"

namespace Platform {
class RectNode;
class ScrollView;
}  // namespace Platform

namespace Game {

class UIController;

class ScrollingStorePages : public Platform::Component,
                            public Platform::IPointerDownHandler,
                            public Platform::IPointerUpHandler,
                            public Platform::IBeginDragHandler,
                            public Platform::IEndDragHandler {
public:
    // A swipe this long (pixels) turns the page.
    static constexpr float kSwipePixels = 5.0f;
    // The share of the remaining gap the strip covers each frame.
    static constexpr float kGlidePerFrame = 0.35f;

    // Set in the scene.
    Platform::Ref<Platform::ScrollView> scrollRect;
    Platform::Ref<Platform::RectNode> _content;  // the strip; its children are the pages in order
    Platform::Ref<UIController> _hud;            // told the page the strip settles on

    int SelectedIndex() const { return _selectedIndex; }
    bool IsDragging() const { return _drag; }

    void OnPointerDown(const Platform::PointerEventData& data) override;
    void OnPointerUp(const Platform::PointerEventData& data) override;
    void OnBeginDrag(const Platform::PointerEventData& data) override;
    void OnEndDrag(const Platform::PointerEventData& data) override;
    void Update() override;

private:
    int _selectedIndex = 0;
    Platform::Vector2 _lastMousePos{0.0f};
    bool _drag = false;
};

}  // namespace Game
