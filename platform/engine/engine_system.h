// EngineSystem: a subsystem (physics, tweens, animation, rendering, input) stepped by the engine's frame.
#pragma once

namespace Platform {

class Scene;
class Node;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Frame stage 1: turn the platform's events into this frame's input state.
    virtual void OnInput() {}
    // Frame stage 3, once per physics step, after the components' FixedUpdate.
    virtual void OnPhysicsStep(float /*fixedDeltaTime*/) {}
    // Frame stage 5, after delayed calls and routines: tweens, animators.
    virtual void OnAnimate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    // Frame stage 6, after LateUpdate.
    virtual void OnRender() {}
    // A node is being destroyed or deactivated: drop anything that refers to it.
    virtual void OnNodeDeactivated(Node& /*node*/) {}
};

}  // namespace Platform
