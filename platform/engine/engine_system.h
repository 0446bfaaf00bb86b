// EngineSystem: a subsystem (physics, tweens, animation, rendering, input) stepped by the engine's frame.
#pragma once

#include <cstdint>

namespace Platform {

class Scene;
class Node;

// Where a system stands in the frame. Each of the frame's hooks (input, physics step, animate,
// render) runs the systems in stage order, and systems of one stage in the order they were added,
// so no caller has to add them in the right order.
enum class FrameStage : uint8_t {
    Input,      // the platform's events become this frame's pointer state
    Interface,  // the UI: routes that pointer to widgets, and paints before the renderer draws
    Physics,    // the physics world
    Tweens,     // tweens, before the animators (the frame's step 5)
    Animation,  // animators
    Audio,      // sound follows what tweens and animators moved this frame
    Render,     // draws what the frame produced, the UI's painting included
};

class EngineSystem {
public:
    explicit EngineSystem(FrameStage stage) : _stage(stage) {}
    virtual ~EngineSystem() = default;
    FrameStage Stage() const { return _stage; }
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

private:
    FrameStage _stage;
};

}  // namespace Platform
