// InputController: single instance, and the per-frame press, hold and release steps of the primary pointer.
#include "tessel/input/input_controller.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/input/pointer.h"
#include "tessel/service_instance.h"

namespace Tessel {

// Polls the primary pointer once a frame and reports it through up to three events that share one
// gesture record. A press resets the record, a held frame raises its event and then advances the
// record, and a release raises its event before resetting it, so listeners still get the finished
// gesture.
InputController* InputController::_instance = nullptr;

void InputController::Awake() {
    if (!ClaimServiceInstance(*this, _instance, DuplicateRemoval::DestroyImmediate)) return;
    Platform::Pointer::SetMultiTouchEnabled(false);
    _mouseData = MouseData::GetDefaultFromUpdate();
}

void InputController::OnDestroy() {
    ReleaseServiceInstance(*this, _instance);
}

void InputController::Update() {
    constexpr int kPrimary = 0;
    if (Platform::Pointer::GetButtonDown(kPrimary)) {
        _mouseData = MouseData::GetDefaultFromUpdate();
        if (_onMouseTouched.HasSubscribers()) _onMouseTouched.Raise(_mouseData);
    }
    if (Platform::Pointer::GetButton(kPrimary)) {
        if (_onMouseHold.HasSubscribers()) _onMouseHold.Raise(_mouseData);
        // Advancing after the event gives hold listeners the travel up to the previous frame. On
        // the press frame they get the fresh record, with IsTouching still false.
        _mouseData = MouseData(_mouseData, Platform::Pointer::Position());
    }
    if (Platform::Pointer::GetButtonUp(kPrimary)) {
        if (_onMouseReleased.HasSubscribers()) _onMouseReleased.Raise(_mouseData);
        _mouseData = MouseData::GetDefaultFromUpdate();
    }
}

}  // namespace Tessel
