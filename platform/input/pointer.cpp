// Pointer: forwards the static reads to the running engine's PointerInput.
#include "platform/input/pointer.h"

#include "platform/engine/engine.h"

namespace Platform {

// The system is looked up again on each call, so nothing here outlives an engine. Without an
// engine or a PointerInput, reads fall back to neutral values and the setters do nothing.
PointerInput* Pointer::System() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<PointerInput>() : nullptr;
}

bool Pointer::GetButtonDown(int button) {
    const PointerInput* p = System();
    return p && p->GetButtonDown(button);
}
bool Pointer::GetButton(int button) {
    const PointerInput* p = System();
    return p && p->GetButton(button);
}
bool Pointer::GetButtonUp(int button) {
    const PointerInput* p = System();
    return p && p->GetButtonUp(button);
}
Vector2 Pointer::Position() {
    const PointerInput* p = System();
    return p ? p->Position() : Vector2(0.0f);
}
int Pointer::TouchCount() {
    const PointerInput* p = System();
    return p ? p->TouchCount() : 0;
}
// The range is checked here first, so a bad index gives an empty touch without reaching the
// assertion in PointerInput. That empty touch has finger 0 and phase Began, so callers should go
// by TouchCount(), not by the phase.
Touch Pointer::GetTouch(int index) {
    const PointerInput* p = System();
    if (!p || index < 0 || index >= p->TouchCount()) return {};
    return p->GetTouch(index);
}
void Pointer::SetMultiTouchEnabled(bool enabled) {
    if (PointerInput* p = System()) p->SetMultiTouchEnabled(enabled);
}
bool Pointer::MultiTouchEnabled() {
    const PointerInput* p = System();
    return p ? p->MultiTouchEnabled() : true;
}
// The fallback equals PointerInput's initial screen size, so layout code never divides by zero.
Vector2 Pointer::ScreenSize() {
    const PointerInput* p = System();
    return p ? p->ScreenSize() : Vector2(1080.0f, 1920.0f);
}
void Pointer::SetScreenSize(Vector2 pixels, Vector2 windowPoints) {
    if (PointerInput* p = System()) p->SetScreenSize(pixels, windowPoints);
}

}  // namespace Platform
