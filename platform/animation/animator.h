// Animator: plays an AnimatorController on its node: parameters, transitions, cross-fades and events.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace Platform {

class Node;

// Advanced by the AnimationSystem once per frame on the game clock while enabled. Clip events go to
// every component on the animator's node through OnAnimationEvent. Disabling keeps the state and
// the parameters; enabling again goes on from there.
class Animator : public Component {
public:
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    // Triggers stay set until a transition that tests them fires, or they are reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Jumps to a state at once, without a cross-fade; logs an error for an unknown state.
    void Play(std::string_view state, float normalizedTime = 0);
    // Empty before the first state is entered.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const;
    bool IsInTransition() const { return _fromState >= 0; }
    // Time in the current state as a fraction of its clip (grows past 1 on looping clips).
    float NormalizedTime() const;
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // One frame of `deltaTime` game seconds: time, events, transitions, then the pose.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Ref<Node> node;
    };

    int Parameter(std::string_view name, AnimatorParameterType type) const;
    void Bind();
    void Enter(int state, float time);
    bool ConditionsHold(const AnimatorTransition& t, int state, float stateTime) const;
    void FireEvents(int state, float from, float to);
    // Blends a state's pose at `time` into this frame's poses by `weight`; WritePoses sets them.
    void BlendPose(int state, float time, float weight);
    void WritePoses();
    float ClipTime(int state, float stateTime) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<int> _values;                     // per parameter
    std::vector<std::vector<Binding>> _bindings;  // per state, per track of its clip
    // This frame's poses, blended before they are written (raw pointers: within Advance only).
    struct PendingPose {
        Node* node;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    std::vector<PendingPose> _pending;
    bool _bound = false;
    bool _entered = false;  // the state was just entered: its events at time 0 are due
    int _state = -1;
    float _time = 0;  // seconds in the current state, scaled by the state's speed
    int _fromState = -1;
    float _fromTime = 0;
    float _fade = 0, _fadeDuration = 0;
    unsigned _serial = 0;  // bumped on every state change, to stop events of a state that was left
    float _speed = 1;
};

}  // namespace Platform
