// Component: enable state, and the per-component doors to delayed calls and routines.
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"

namespace Platform {

// Keeps a component's effective active state, its own flag combined with its node's, and here
// raises OnEnable or OnDisable only when that state changes. Named calls and routines are passed
// to the running engine's invoker and scheduler with this component as their owner, so an engine
// must exist.
Component::~Component() = default;

const std::string& Component::Name() const {
    return _node->Name();
}

bool Component::IsDestroying() const {
    return Object::IsDestroying() || (_node && _node->IsDestroying());
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    _node->TouchHierarchy();
    RefreshActive(_node->ActiveInHierarchy());
}

// Before Awake the state stays false, so no handler fires early; WakeComponent calls this again
// once `_awoken` is set. The new state is stored before the handler runs, so a handler that
// toggles the component re-enters with current values.
void Component::RefreshActive(bool nodeActiveInHierarchy) {
    const bool now = _enabled && nodeActiveInHierarchy && !_destroying;
    if (now == _activeAndEnabled || !_awoken) {
        _activeAndEnabled = now && _awoken;
        return;
    }
    _activeAndEnabled = now;
    Engine& engine = Engine::Get();
    if (now) {
        OnEnable();
        if (!_started) engine.QueueStart(*this);
    } else {
        OnDisable();
    }
}

void Component::Invoke(std::string_view name, float delay, std::function<void()> call) {
    Engine& e = Engine::Get();
    // The due time is absolute: at game time 10, a delay of 2 gives 12.
    e.GetInvoker().Add(*this, name, e.GetClocks().time + delay, 0.0f, std::move(call));
}

void Component::InvokeRepeating(std::string_view name, float delay, float repeatRate,
                                std::function<void()> call) {
    Engine& e = Engine::Get();
    e.GetInvoker().Add(*this, name, e.GetClocks().time + delay, repeatRate, std::move(call));
}

void Component::CancelInvoke() {
    Engine::Get().GetInvoker().Cancel(*this);
}
void Component::CancelInvoke(std::string_view name) {
    Engine::Get().GetInvoker().Cancel(*this, name);
}
bool Component::IsInvoking(std::string_view name) const {
    return Engine::Get().GetInvoker().IsPending(*this, name);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Get().GetRoutines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    // Id 0 means no routine, so stopping a cleared handle again does nothing.
    if (handle.id != 0) Engine::Get().GetRoutines().Stop(handle.id);
    handle = {};
}

void Component::StopAllRoutines() {
    Engine::Get().GetRoutines().StopAll(*this);
}

}  // namespace Platform
