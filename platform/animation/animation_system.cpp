// AnimationSystem: the per-frame pass over animators, safe against handlers that add or remove them.
#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/engine/engine.h"

namespace Platform {

// Advances the enabled animators once a frame, in the order they were added. Handlers run by
// Advance may call Add and Remove, so during the pass a removal only nulls its entry and the list
// is compacted afterwards. With A, B and C listed, A removing B leaves A, null, C for the rest of
// the pass, and Count already says 2.
AnimationSystem::AnimationSystem() : EngineSystem(FrameStage::Animation) {
    _animators.reserve(64);
}

AnimationSystem* AnimationSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::OnAnimate(float deltaTime, float /*unscaledDeltaTime*/) {
    _running = true;
    const size_t count = _animators.size();  // animators enabled during the pass start next frame
    // Indexed rather than iterated, because an Add from a handler can reallocate the vector.
    for (size_t i = 0; i < count; ++i)
        if (Animator* a = _animators[i]) a->Advance(deltaTime);
    _running = false;
    if (_removed) {
        std::erase(_animators, nullptr);
        _removed = 0;
    }
}

void AnimationSystem::Add(Animator& animator) {
    if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end())
        _animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    auto it = std::find(_animators.begin(), _animators.end(), &animator);
    if (it == _animators.end()) return;
    if (_running) {
        *it = nullptr;
        ++_removed;
    } else {
        _animators.erase(it);
    }
}

size_t AnimationSystem::Count() const {
    return _animators.size() - _removed;
}

}  // namespace Platform
