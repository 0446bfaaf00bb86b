// Button: a clickable widget with state colours on its graphic and click handlers.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handlers.h"

namespace Platform {

struct ButtonColors {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    // The graphic tinted by the state colours; the node's own graphic unless the scene sets another.
    Ref<Graphic> targetGraphic;
    ButtonColors colors;
    // Raised on a click while interactable.
    Event<> onClick;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    State CurrentState() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

private:
    void ApplyTint();

    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
};

}  // namespace Platform
