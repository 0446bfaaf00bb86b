// InputController: single instance, and the per-frame press, hold and release steps of the primary pointer.
#include "tessel/input/input_controller.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/input/pointer.h"

namespace Tessel {

InputController* InputController::_instance = nullptr;

void InputController::Awake() {
    if (_instance && _instance != this) {
        Platform::DestroyImmediate(&GetNode());
        return;
    }
    _instance = this;
    Platform::DontDestroyOnLoad(GetNode());
    Platform::Pointer::SetMultiTouchEnabled(false);
    _mouseData = MouseData::GetDefaultFromUpdate();
}

void InputController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void InputController::Update() {
    constexpr int kPrimary = 0;
    if (Platform::Pointer::GetButtonDown(kPrimary)) {
        _mouseData = MouseData::GetDefaultFromUpdate();
        if (_onMouseTouched.HasSubscribers()) _onMouseTouched.Raise(_mouseData);
    }
    if (Platform::Pointer::GetButton(kPrimary)) {
        if (_onMouseHold.HasSubscribers()) _onMouseHold.Raise(_mouseData);
        _mouseData = MouseData(_mouseData, Platform::Pointer::Position());
    }
    if (Platform::Pointer::GetButtonUp(kPrimary)) {
        if (_onMouseReleased.HasSubscribers()) _onMouseReleased.Raise(_mouseData);
        _mouseData = MouseData::GetDefaultFromUpdate();
    }
}

}  // namespace Tessel
