// AnimatorController: the shared graph of an animator: states with clips, parameters, transitions.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace Platform {

enum class AnimatorParameterType { Trigger, Int, Bool };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type;
    int defaultValue = 0;
};

enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    int parameter = -1;  // index in the controller's parameters; -1 never holds
    ConditionMode mode = ConditionMode::If;
    int threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: the state holds the pose
    float speed = 1;
};

class AnimatorController;

// A transition fires when all its conditions hold (and, with an exit time, once the state's clip has
// played that fraction of its length); the triggers it tests are consumed when it fires.
struct AnimatorTransition {
    int from = -1;  // AnimatorController::AnyState for every state but the target
    int to = -1;
    float duration = 0.1f;  // cross-fade, seconds
    bool hasExitTime = false;
    float exitTime = 1;
    std::vector<AnimatorCondition> conditions;

    AnimatorTransition& WhenTrigger(std::string_view trigger);
    AnimatorTransition& WhenInteger(std::string_view name, ConditionMode mode, int threshold);
    AnimatorTransition& WhenBool(std::string_view name, bool value);
    // At the end of the clip (exitTime 1) or at a fraction of it.
    AnimatorTransition& AtEnd(float normalizedExitTime = 1);

private:
    friend class AnimatorController;
    const AnimatorController* _owner = nullptr;
};

class AnimatorController {
public:
    static constexpr int AnyState = -1;

    // The first state added is the default until told otherwise.
    int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    void SetDefaultState(int state) { _defaultState = state; }
    int DefaultState() const { return _defaultState; }
    int AddTrigger(std::string name);
    int AddInteger(std::string name, int defaultValue = 0);
    int AddBool(std::string name, bool defaultValue = false);
    // The reference is good until the next AddTransition: chain the conditions onto the call.
    AnimatorTransition& AddTransition(int from, int to, float duration = 0.1f);

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }

private:
    std::vector<AnimatorState> _states;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorTransition> _transitions;
    int _defaultState = 0;
};

}  // namespace Platform
