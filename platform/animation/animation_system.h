// AnimationSystem: advances every enabled animator once per frame, after delayed calls and routines.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/engine_system.h"

namespace Platform {

class Animator;

class AnimationSystem : public EngineSystem {
public:
    AnimationSystem();
    // The running engine's system, or null.
    static AnimationSystem* Current();

    void OnAnimate(float deltaTime, float unscaledDeltaTime) override;
    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t Count() const;

private:
    std::vector<Animator*> _animators;  // removed entries are null until the pass ends
    size_t _removed = 0;
    bool _running = false;
};

}  // namespace Platform
