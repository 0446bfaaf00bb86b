// Component: behaviour attached to a node, called by the engine at creation, each frame, each physics
// step, on trigger contacts, on animation events and at destruction.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace Platform {

class Node;
class Collider;  // defined by the physics layer

class Component : public Object {
public:
    ~Component() override;

    Node& GetNode() const { return *_node; }
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its node active in the hierarchy.
    bool IsActiveAndEnabled() const { return _activeAndEnabled; }

    // Handlers. Awake runs once when the component exists (after the whole template is built);
    // OnEnable/OnDisable follow IsActiveAndEnabled; Start runs before the first Update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnAnimationEvent(std::string_view /*name*/) {}

    // Delayed and repeating calls by name on the game clock (they follow the time scale).
    void Invoke(std::string_view name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string_view name, float delay, float repeatRate, std::function<void()> call);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

    // Routines run on this component: they stop when it is destroyed or its node is deactivated.
    // The routine runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Component() = default;

private:
    friend class Node;
    friend class Engine;
    friend class Scene;
    void RefreshActive(bool nodeActiveInHierarchy);

    Node* _node = nullptr;
    bool _enabled = true;
    bool _activeAndEnabled = false;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
};

}  // namespace Platform
