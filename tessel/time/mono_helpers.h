// MonoHelpers: frame, after-frame and physics-step events for code that is not a component, and
// routines run on its behalf on a node that survives scene loads.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace Tessel {

class MonoHelpers : public Platform::Component {
public:
    // The one frame-hook service, or nullptr.
    static MonoHelpers* Instance() { return _instance; }

    Platform::Event<> OnUpdate;
    Platform::Event<> OnAfterUpdate;
    Platform::Event<> OnPhysicsUpdate;
    // Raised only when an authoring tool asks for debug drawing; a running game never does.
    Platform::Event<> OnDrawDebugEvent;

    // StartRoutine and StopRoutine (from Component) run routines on this service's node.

    void DrawDebug() { OnDrawDebugEvent.Raise(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override { OnUpdate.Raise(); }
    void LateUpdate() override { OnAfterUpdate.Raise(); }
    void FixedUpdate() override { OnPhysicsUpdate.Raise(); }

private:
    static MonoHelpers* _instance;
};

}  // namespace Tessel
