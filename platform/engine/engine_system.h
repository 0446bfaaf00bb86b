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

    // The game began or stopped waiting under a full-screen overlay (see Engine::HoldGame). Told at
    // the start of the first frame in the new state, before its input stage.
    virtual void OnGameHeld(bool /*held*/) {}
    // While the game is held, in place of stages 2 to 6 before the render: the overlay's own frame.
    // `realDeltaTime` is the clamped real frame time; the engine's clocks stand still.
    virtual void OnHeldFrame(float /*realDeltaTime*/) {}
};

}  // namespace Platform
