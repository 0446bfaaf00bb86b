// Component: behaviour attached to a node, called by the engine at creation, each frame, each physics
// step, on trigger contacts, on animation events and at destruction.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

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

    // Also while its node, or a node above, waits to be destroyed.
    bool IsDestroying() const override;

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
    Component() { _kind = Kind::Component; }

public:
    // Which handlers T (or a base between it and Component) declares itself. A handler T declares
    // non-public cannot be inspected from here and counts as declared.
    template <class T>
    static constexpr uint8_t OverriddenHandlers() {
        uint8_t flags = 0;
        if (DeclaresHandler<T, 0>()) flags |= kHasUpdate;
        if (DeclaresHandler<T, 1>()) flags |= kHasFixedUpdate;
        if (DeclaresHandler<T, 2>()) flags |= kHasLateUpdate;
        if (DeclaresTriggerHandler<T>()) flags |= kHasTriggerHandler;
        return flags;
    }
    // Whether the concrete type declares a trigger handler: the physics world calls no others.
    bool ReceivesTriggers() const { return (_handlers & kHasTriggerHandler) != 0; }

private:
    template <class T, int Which>
    static constexpr bool DeclaresHandler() {
        using Base = void (Component::*)();
        if constexpr (Which == 0) {
            if constexpr (requires { &T::Update; })
                return !std::is_same_v<decltype(&T::Update), Base>;
            else
                return true;
        } else if constexpr (Which == 1) {
            if constexpr (requires { &T::FixedUpdate; })
                return !std::is_same_v<decltype(&T::FixedUpdate), Base>;
            else
                return true;
        } else {
            if constexpr (requires { &T::LateUpdate; })
                return !std::is_same_v<decltype(&T::LateUpdate), Base>;
            else
                return true;
        }
    }
    template <class T>
    static constexpr bool DeclaresTriggerHandler() {
        using Base = void (Component::*)(Collider&);
        constexpr bool enter = [] {
            if constexpr (requires { &T::OnTriggerEnter; })
                return !std::is_same_v<decltype(&T::OnTriggerEnter), Base>;
            else
                return true;
        }();
        constexpr bool stay = [] {
            if constexpr (requires { &T::OnTriggerStay; })
                return !std::is_same_v<decltype(&T::OnTriggerStay), Base>;
            else
                return true;
        }();
        constexpr bool exit = [] {
            if constexpr (requires { &T::OnTriggerExit; })
                return !std::is_same_v<decltype(&T::OnTriggerExit), Base>;
            else
                return true;
        }();
        return enter || stay || exit;
    }

public:
private:
    friend class Node;
    friend class Engine;
    friend class Scene;
    friend class Invoker;
    friend class RoutineScheduler;
    void RefreshActive(bool nodeActiveInHierarchy);

    // Which per-frame handlers the concrete type overrides; the engine lists a component only for those.
    enum : uint8_t { kHasUpdate = 1, kHasFixedUpdate = 2, kHasLateUpdate = 4, kHasTriggerHandler = 8 };
    uint8_t _handlers = kHasUpdate | kHasFixedUpdate | kHasLateUpdate | kHasTriggerHandler;

    // Where the engine lists this component for Update, FixedUpdate and LateUpdate, so removing it
    // needs no search.
    uint32_t _handlerSlots[3] = {0, 0, 0};

    Node* _node = nullptr;
    bool _enabled = true;
    bool _activeAndEnabled = false;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    // Whether a call or a routine was ever started on this component: most never start one, and
    // destroying or deactivating those need not look through every pending call and routine.
    bool _everInvoked = false;
    bool _everRoutined = false;
};

}  // namespace Platform
