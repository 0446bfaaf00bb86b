// Animator: state time, clip events, transition checks and the sampled, cross-faded pose.
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/engine/first_time.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"

namespace Platform {

// Starts over with the new graph: parameters return to their defaults, and any state or fade is
// dropped because its indices belong to the old graph. The next Advance binds the nodes and enters
// the default state. The raised serial stops a FireEvents pass that is under way.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    _values.clear();
    if (_controller)
        for (const auto& p : _controller->Parameters()) _values.push_back(p.defaultValue);
    _bindings.clear();
    _bound = false;
    _state = -1;
    _fromState = -1;
    _time = 0;
    ++_serial;
}

// Shared lookup of the setters and getters. A name of another type counts as missing, so SetBool
// on an integer warns and changes nothing. On -1 the setters do nothing and the getters return
// zero or false.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    const int index = _controller ? _controller->FindParameter(name) : -1;
    if (index < 0 || _controller->Parameters()[size_t(index)].type != type) {
        Log::Warning("Animator parameter '" + std::string(name) + "' does not exist");
        return -1;
    }
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    // All parameter types share one list of ints; a trigger or bool is stored as 0 or 1.
    if (const int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) _values[size_t(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) _values[size_t(i)] = 0;
}

bool Animator::GetTrigger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Trigger);
    return i >= 0 && _values[size_t(i)] != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Parameter(name, AnimatorParameterType::Int); i >= 0) _values[size_t(i)] = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? _values[size_t(i)] : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Parameter(name, AnimatorParameterType::Bool); i >= 0)
        _values[size_t(i)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && _values[size_t(i)] != 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = _controller ? _controller->FindState(state) : -1;
    if (index < 0) {
        Log::Error("Animator state '" + std::string(state) + "' could not be found");
        return;
    }
    const auto& clip = _controller->States()[size_t(index)].clip;
    // Ends a running fade, so the next pose comes from the new state alone.
    _fromState = -1;
    // The fraction becomes seconds: 0.5 of a 2 second clip starts at 1. Without a clip there is no
    // length to scale by, so the state starts at 0.
    Enter(index, clip ? normalizedTime * clip->Length() : 0);
}

const std::string& Animator::CurrentStateName() const {
    // Static, so the returned reference stays valid when there is no state to name.
    static const std::string none;
    return _controller && _state >= 0 ? _controller->States()[size_t(_state)].name : none;
}

bool Animator::IsInState(std::string_view state) const {
    return _state >= 0 && CurrentStateName() == state;
}

float Animator::NormalizedTime() const {
    if (!_controller || _state < 0) return 0;
    const auto& clip = _controller->States()[size_t(_state)].clip;
    // A state without a clip, or with one of zero length, counts as fully played; ConditionsHold
    // uses the same rule for exit times.
    return clip && clip->Length() > 0 ? _time / clip->Length() : 1;
}

// Looks up the node of every track once, and needs a controller. Nodes added or renamed later are
// not looked up again until SetController clears the bindings.
void Animator::Bind() {
    _bound = true;
    _bindings.assign(_controller->States().size(), {});
    for (size_t s = 0; s < _controller->States().size(); ++s) {
        const auto& clip = _controller->States()[s].clip;
        if (!clip) continue;
        for (const auto& track : clip->Tracks()) {
            Node* n = track.path.empty() ? &GetNode() : GetNode().Find(track.path);
            if (!n) Log::Warning("Animator on '" + GetNode().Name() + "' finds no node '" + track.path + "'");
            // A node that was not found still gets an entry, because BlendPose matches bindings to
            // tracks by index.
            _bindings[s].push_back(Binding{Ref<Node>(n)});
        }
    }
}

// The common way into a state. It leaves the fade to the caller, which must set or clear
// _fromState itself. Entering the current state again also raises the serial, so a restart stops
// events still being raised.
void Animator::Enter(int state, float time) {
    _state = state;
    _time = time;
    ++_serial;
    _entered = true;
}

// Maps state time, which keeps growing, to a time inside the clip. At 2.5 seconds a looping clip
// of 1 second gives 0.5, and one that does not loop stays at 1. The early return also keeps fmod
// from dividing by zero.
float Animator::ClipTime(int state, float stateTime) const {
    const auto& clip = _controller->States()[size_t(state)].clip;
    if (!clip || clip->Length() <= 0) return 0;
    if (clip->Loop()) return std::fmod(std::max(stateTime, 0.0f), clip->Length());
    return std::min(std::max(stateTime, 0.0f), clip->Length());
}

// A transition with neither conditions nor an exit time holds at once.
bool Animator::ConditionsHold(const AnimatorTransition& t, int state, float stateTime) const {
    if (t.hasExitTime) {
        const auto& clip = _controller->States()[size_t(state)].clip;
        // The fraction is not wrapped for looping clips: with exitTime 1 and a 2 second clip, 1.8
        // seconds gives 0.9 and fails, while any time from 2 seconds on passes.
        const float normalized = clip && clip->Length() > 0 ? stateTime / clip->Length() : 1;
        if (normalized < t.exitTime) return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        // Besides never holding, this keeps -1 from being used as an index, here and where Advance
        // resets the triggers.
        if (c.parameter < 0) return false;
        const int v = _values[size_t(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v != 0;
                break;
            case ConditionMode::IfNot:
                ok = v == 0;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Raises the events passed between two state times. The start is excluded and the end included, so
// an event on a frame boundary is raised once, not in both frames. For a looping 1 second clip
// going from 0.9 to 1.2, cycle 0 covers (0.9, 1] and cycle 1 covers (-1, 0.2], which takes in an
// event at time 0.
void Animator::FireEvents(int state, float from, float to) {
    const auto& clip = _controller->States()[size_t(state)].clip;
    if (!clip || clip->Events().empty() || to <= from) return;
    const float length = clip->Length();
    const unsigned serial = _serial;
    Ref<Animator> self(this);
    Node& node = GetNode();
    auto raise = [&](const std::string& name) {
        // Walked by index with the size read each time, since a handler may add or remove
        // components and so invalidate iterators.
        for (size_t i = 0; i < node.Components().size(); ++i) {
            Component* c = node.Components()[i].get();
            if (!c->IsDestroying()) c->OnAnimationEvent(name);
            // self is tested first: once the animator is destroyed, reading _serial would touch
            // freed memory.
            if (!self || _serial != serial) return false;  // destroyed, or moved to another state
        }
        return true;
    };
    // Windows (lo, hi] of clip time; a looping clip is unrolled cycle by cycle.
    int firstCycle = 0, lastCycle = 0;
    if (clip->Loop() && length > 0) {
        // A start of -1 marks a state just entered and belongs to cycle 0, not to a cycle before
        // it.
        firstCycle = from < 0 ? 0 : int(std::floor(from / length));
        lastCycle = int(std::floor(to / length));
        // At most five cycles remain: going from 0.5 to 10.2 in a 1 second clip raises those of
        // cycles 6 to 10.
        if (lastCycle - firstCycle > 4) firstCycle = lastCycle - 4;  // a long stall raises a few, not all
    }
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        const float base = float(cycle) * length;
        // Later cycles start at -1 rather than 0, because the lower end is excluded and an event
        // at 0 would be lost.
        const float lo = cycle == firstCycle ? from - base : -1.0f;
        const float hi = cycle == lastCycle ? to - base : length;
        for (const AnimationEventKey& e : clip->Events()) {
            if (e.time <= lo || e.time > hi) continue;
            // State time runs on past the end of a clip that does not loop, so without this test
            // events placed beyond its length would be raised.
            if (!clip->Loop() && e.time > length) continue;
            if (!raise(e.name)) return;
        }
    }
}

void Animator::BlendPose(int state, float time, float weight) {
    const auto& clip = _controller->States()[size_t(state)].clip;
    // SetController empties the bindings, so a state may have none until the next Bind.
    if (!clip || size_t(state) >= _bindings.size()) return;
    const float t = ClipTime(state, time);
    const auto& tracks = clip->Tracks();
    for (size_t i = 0; i < tracks.size() && i < _bindings[size_t(state)].size(); ++i) {
        Node* n = _bindings[size_t(state)][i].node.Get();
        if (!n) continue;
        const AnimationTrack& track = tracks[i];
        if (track.positions.empty() && track.rotations.empty() && track.scales.empty()) continue;
        // The node's pose so far this frame: a fade blends the state it leaves and the one it enters
        // here, and the node is written once, after both.
        auto pose =
            std::find_if(_pending.begin(), _pending.end(), [n](const PendingPose& q) { return q.node == n; });
        // Seeded with the node's present pose, so channels without keys keep their values, and a
        // node that only the entered state animates fades from where it stands.
        if (pose == _pending.end())
            pose =
                _pending.insert(_pending.end(), {n, n->LocalPosition(), n->LocalRotation(), n->LocalScale()});
        if (!track.positions.empty()) {
            const Vector3 sampled = AnimationClip::Sample(track.positions, t);
            // A weight of 1 replaces what is there; a smaller one moves from it towards the
            // sample, so the order of BlendPose calls matters.
            pose->position = weight < 1 ? Lerp(pose->position, sampled, weight) : sampled;
        }
        if (!track.rotations.empty()) {
            const Quaternion sampled = AnimationClip::Sample(track.rotations, t);
            pose->rotation = weight < 1 ? glm::slerp(pose->rotation, sampled, weight) : sampled;
        }
        if (!track.scales.empty()) {
            const Vector3 sampled = AnimationClip::Sample(track.scales, t);
            pose->scale = weight < 1 ? Lerp(pose->scale, sampled, weight) : sampled;
        }
    }
}

void Animator::WritePoses() {
    // One change for each node, whatever it animates, and none where it already stands: each change
    // tells the whole subtree below (a fighter's parts, its rag-doll bodies) that it moved.
    for (const PendingPose& q : _pending) {
        if (q.position == q.node->LocalPosition() && q.rotation == q.node->LocalRotation() &&
            q.scale == q.node->LocalScale())
            continue;
        q.node->SetLocalPose(q.position, q.rotation, q.scale);
    }
    // Emptied each frame, as the raw node pointers must not outlive this Advance.
    _pending.clear();
}

// The order matters: time moves first, then events are raised, then the fade and transitions are
// worked out, and the pose comes last so that it shows the state chosen this frame.
void Animator::Advance(float deltaTime) {
    if (!_controller || _controller->States().empty()) return;
    // The event names passed to handlers live in this graph's clips, so it has to outlive the
    // calls.
    const std::shared_ptr<const AnimatorController> keep = _controller;  // a handler may swap it
    Ref<Animator> self(this);
    if (!_bound) Bind();
    if (_state < 0)
        Enter(std::clamp(_controller->DefaultState(), 0, int(_controller->States().size()) - 1), 0);

    const float stateSpeed = _controller->States()[size_t(_state)].speed;
    // After entry the window opens below zero, so that events at time 0 are raised.
    const float before = _entered ? -1.0f : _time;
    _entered = false;
    _time += deltaTime * _speed * stateSpeed;
    const unsigned serial = _serial;
    FireEvents(_state, before, _time);
    // A handler may have destroyed this animator, so no member may be read before this test.
    if (!self) return;
    if (_serial != serial) {  // a handler jumped to another state
        BlendPose(_state, _time, 1);
        WritePoses();
        return;
    }
    if (_fromState >= 0) {
        // The state being left keeps moving at its own speed but raises no events. The fade itself
        // runs on plain deltaTime, so the animator's speed does not change its duration.
        _fromTime += deltaTime * _speed * _controller->States()[size_t(_fromState)].speed;
        _fade += deltaTime;
        if (_fade >= _fadeDuration) _fromState = -1;
    }

    // Tried in the order they were added; the first that holds wins, and at most one fires per
    // frame.
    for (const AnimatorTransition& t : _controller->Transitions()) {
        if (t.to < 0 || size_t(t.to) >= _controller->States().size()) continue;
        // An AnyState transition is skipped while its target is already current, otherwise a
        // lasting condition would restart that state every frame.
        if (t.from == AnimatorController::AnyState ? t.to == _state : t.from != _state) continue;
        if (!ConditionsHold(t, _state, _time)) continue;
        // Only the transition that fires uses up its triggers; those tested by one that failed
        // stay set.
        for (const AnimatorCondition& c : t.conditions)
            if (_controller->Parameters()[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
                _values[size_t(c.parameter)] = 0;
        if (t.duration > 0) {
            // If a fade was still running, the state it was leaving drops out here, since only one
            // outgoing state is kept.
            _fromState = _state;
            _fromTime = _time;
            _fade = 0;
            _fadeDuration = t.duration;
        } else {
            _fromState = -1;
        }
        // Events at time 0 of the new state are raised by the next Advance, not this one.
        Enter(t.to, 0);
        break;
    }

    if (_fromState >= 0) {
        // The state being left goes in at full weight and the new one over it: 0.025 seconds into
        // a 0.1 second fade, the new state weighs 0.25. _fadeDuration is above zero here, because
        // only transitions with a duration start a fade.
        BlendPose(_fromState, _fromTime, 1);
        BlendPose(_state, _time, _fade / _fadeDuration);
    } else {
        BlendPose(_state, _time, 1);
    }
    WritePoses();
}

namespace {
// Holds no data; the type itself is the key that tells this warning from others.
struct NoSystemWarning {};
}  // namespace

void Animator::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::Current()) {
        system->Add(*this);
        return;
    }
    if (FirstTimeInEngine<NoSystemWarning>())
        Log::Warning("An animator was enabled in an engine without an AnimationSystem");
}

void Animator::OnDisable() {
    // Without a system there is no list to leave, so nothing is done or logged.
    if (AnimationSystem* system = AnimationSystem::Current()) system->Remove(*this);
}

}  // namespace Platform
