// Button: state from interactable, press and hover; the state colour goes to the target graphic's tint.
#include "platform/ui/button.h"

#include "platform/engine/node.h"

namespace Platform {

// Pointer events and SetInteractable change three flags, CurrentState ranks them into one state,
// and ApplyTint writes that state's colour to the target graphic. Every change of a flag must be
// followed by ApplyTint, as nothing refreshes the tint per frame.
void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetNode().GetComponent<Graphic>();
    ApplyTint();
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnDisable() {
    // A press or hover left set here would show again on the next enable, even with the pointer
    // long gone.
    _pressed = false;
    _hovered = false;
    ApplyTint();
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    // Hover is kept, so a button made interactable again under the pointer shows Highlighted at
    // once, while an old press does not return.
    if (!interactable) _pressed = false;
    ApplyTint();
}

Button::State Button::CurrentState() const {
    if (!_interactable) return State::Disabled;
    if (_pressed) return State::Pressed;
    if (_hovered) return State::Highlighted;
    return State::Normal;
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    switch (CurrentState()) {
        case State::Normal:
            g->SetTint(colors.normal);
            break;
        case State::Highlighted:
            g->SetTint(colors.highlighted);
            break;
        case State::Pressed:
            g->SetTint(colors.pressed);
            break;
        case State::Disabled:
            g->SetTint(colors.disabled);
            break;
    }
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!_interactable) return;
    _pressed = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    // Clicks are checked on their own, independent of _pressed.
    if (_interactable) onClick.Raise();
}

void Button::OnPointerEnter(const PointerEventData&) {
    _hovered = true;
    ApplyTint();
}

void Button::OnPointerExit(const PointerEventData&) {
    _hovered = false;
    ApplyTint();
}

}  // namespace Platform
