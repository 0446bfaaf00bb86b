// AnimatorController: building the graph; unknown parameter names are reported when they are used.
#include "platform/animation/animator_controller.h"

#include "platform/engine/log.h"

namespace Platform {
namespace {

// Builds the animation graph as three growing vectors, where the index an Add call returns is what
// transitions and conditions store. A condition resolves its parameter name the moment it is
// chained, through the controller recorded in its transition, so parameters have to be added
// before the transitions that test them. An unknown name, or a transition without a controller,
// logs an error and stores -1, which keeps that transition from firing.
int Lookup(const AnimatorController* owner, std::string_view name) {
    const int index = owner ? owner->FindParameter(name) : -1;
    if (index < 0) Log::Error("Animator controller has no parameter '" + std::string(name) + "'");
    return index;
}

}  // namespace

AnimatorTransition& AnimatorTransition::WhenTrigger(std::string_view trigger) {
    conditions.push_back({Lookup(_owner, trigger), ConditionMode::If, 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenInteger(std::string_view name, ConditionMode mode,
                                                    int threshold) {
    conditions.push_back({Lookup(_owner, name), mode, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenBool(std::string_view name, bool value) {
    // The wanted value picks the mode, not the threshold: WhenBool(name, false) stores IfNot with
    // threshold 0.
    conditions.push_back({Lookup(_owner, name), value ? ConditionMode::If : ConditionMode::IfNot, 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::AtEnd(float normalizedExitTime) {
    hasExitTime = true;
    exitTime = normalizedExitTime;
    return *this;
}

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    _states.push_back(AnimatorState{std::move(name), std::move(clip), speed});
    return int(_states.size()) - 1;
}

int AnimatorController::AddTrigger(std::string name) {
    _parameters.push_back({std::move(name), AnimatorParameterType::Trigger, 0});
    return int(_parameters.size()) - 1;
}

int AnimatorController::AddInteger(std::string name, int defaultValue) {
    _parameters.push_back({std::move(name), AnimatorParameterType::Int, defaultValue});
    return int(_parameters.size()) - 1;
}

int AnimatorController::AddBool(std::string name, bool defaultValue) {
    _parameters.push_back({std::move(name), AnimatorParameterType::Bool, defaultValue ? 1 : 0});
    return int(_parameters.size()) - 1;
}

AnimatorTransition& AnimatorController::AddTransition(int from, int to, float duration) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.duration = duration;
    // Needed before the reference is returned, because the chained When calls look names up
    // through it. It holds this controller's address, so the controller must stay in place while
    // conditions are added.
    t._owner = this;
    _transitions.push_back(std::move(t));
    return _transitions.back();
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return int(i);
    return -1;
}

// Scans in insertion order, so of two parameters with the same name the first is found; the later
// one is reachable only by its index.
int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return int(i);
    return -1;
}

}  // namespace Platform
