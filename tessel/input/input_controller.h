// InputController: turns the primary pointer into the gesture record and pressed, held and released events.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "tessel/input/mouse_data.h"

namespace Tessel {

// Listeners get copies of the record: what they change never reaches the controller.
class IInputController {
public:
    virtual ~IInputController() = default;
    virtual MouseData GetMouseData() const = 0;
    virtual Platform::Event<MouseData>& OnMouseTouchedEvent() = 0;
    virtual Platform::Event<MouseData>& OnMouseHoldEvent() = 0;
    virtual Platform::Event<MouseData>& OnMouseReleasedEvent() = 0;
};

class InputController : public Platform::Component, public IInputController {
public:
    static IInputController* Instance() { return _instance; }

    // Switches multi-touch off for the whole program, so every reader of touches sees one pointer.
    void Awake() override;
    void OnDestroy() override;
    // Press, then hold (also on the press frame, with the record before its advance), then release.
    void Update() override;

    MouseData GetMouseData() const override { return _mouseData; }
    Platform::Event<MouseData>& OnMouseTouchedEvent() override { return _onMouseTouched; }
    Platform::Event<MouseData>& OnMouseHoldEvent() override { return _onMouseHold; }
    Platform::Event<MouseData>& OnMouseReleasedEvent() override { return _onMouseReleased; }

private:
    static InputController* _instance;
    MouseData _mouseData;
    Platform::Event<MouseData> _onMouseTouched;
    Platform::Event<MouseData> _onMouseHold;
    Platform::Event<MouseData> _onMouseReleased;
};

}  // namespace Tessel
