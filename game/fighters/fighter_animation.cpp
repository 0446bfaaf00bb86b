// The fighters' animator controller. A trigger stays set until a transition that tests it fires, so
// every trigger must be consumable from every state: each state that a trigger leads to also takes
// it from itself (a restart), or a trigger set while already there would wait and cut into a later
// state (a stale "PickUp" firing in the middle of a throw, before its release frame). When several
// triggers are set together, one fires per frame in the order below, so the one listed last is the
// state the fighter ends in: a hit beats a throw, a throw beats a pick-up, everything beats running.
#include "game/fighters/fighter_animation.h"

#include <cmath>
#include <string>

#include "game/fighters/fighter_clips.h"

namespace Game::FighterAnimation {
namespace {

using Platform::AnimationClip;
using Platform::AnimatorController;
using Platform::ConditionMode;

// A transition into `state` on `trigger` from any other state, and from the state itself.
void OnTrigger(AnimatorController& c, int state, std::string_view trigger, float fade) {
    c.AddTransition(AnimatorController::AnyState, state, fade).WhenTrigger(trigger);
    c.AddTransition(state, state, fade).WhenTrigger(trigger);
}

std::shared_ptr<AnimatorController> Build() {
    auto c = std::make_shared<AnimatorController>();
    for (const char* trigger : {"Run", "Idle", "PickUp", "Throw", "GetHit", "Dancing"})
        c->AddTrigger(trigger);
    c->AddInteger("DancingType", 0);

    const int running = c->AddState(std::string(kRunning), FighterClips::Running());
    const int idle = c->AddState(std::string(kIdle), FighterClips::Idle());
    const int pickUp = c->AddState(std::string(kPickUp), FighterClips::PickUp());
    const int hold = c->AddState(std::string(kHold), FighterClips::Hold());
    const int throwing = c->AddState(std::string(kThrow), FighterClips::Throw());
    const int getHit = c->AddState(std::string(kGetHit), FighterClips::GetHit());
    const int dazed = c->AddState(std::string(kDazed), FighterClips::Dazed());
    int dances[kDances.size()];
    for (size_t i = 0; i < kDances.size(); ++i)
        dances[i] = c->AddState(std::string(kDances[i]), FighterClips::Dance(static_cast<int>(i)));
    // Fighters and bots are made running: they walk in to their start points.
    c->SetDefaultState(running);

    OnTrigger(*c, idle, "Idle", 0.2f);
    OnTrigger(*c, running, "Run", 0.15f);
    for (size_t i = 0; i < kDances.size(); ++i) {
        const int type = static_cast<int>(i);
        c->AddTransition(AnimatorController::AnyState, dances[i], 0.2f)
            .WhenTrigger("Dancing")
            .WhenInteger("DancingType", ConditionMode::Equals, type);
        c->AddTransition(dances[i], dances[i], 0.2f)
            .WhenTrigger("Dancing")
            .WhenInteger("DancingType", ConditionMode::Equals, type);
    }
    OnTrigger(*c, pickUp, "PickUp", 0.08f);
    OnTrigger(*c, throwing, "Throw", 0.06f);
    OnTrigger(*c, getHit, "GetHit", 0.04f);

    // The sequences the clips finish on their own.
    c->AddTransition(pickUp, hold, 0.1f).AtEnd();
    c->AddTransition(throwing, idle, 0.15f).AtEnd();
    c->AddTransition(getHit, dazed, 0.12f).AtEnd();
    return c;
}

// A two-key loop on one child node's position.
std::shared_ptr<AnimatorController> Loop(std::string state, std::shared_ptr<AnimationClip> clip) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState(std::move(state), std::move(clip));
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> Controller() {
    static const std::shared_ptr<const AnimatorController> controller = Build();
    return controller;
}

std::shared_ptr<const AnimatorController> BounceController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>("Bounce", 0.8f, true);
        clip->AddPosition("Bob", 0, {0, 0, 0})
            .AddPosition("Bob", 0.4f, {0, 0.28f, 0})
            .AddPosition("Bob", 0.8f, {0, 0, 0})
            .AddScale("Bob", 0, {1.1f, 0.85f, 1.1f})
            .AddScale("Bob", 0.12f, {1, 1, 1})
            .AddScale("Bob", 0.68f, {1, 1, 1})
            .AddScale("Bob", 0.8f, {1.1f, 0.85f, 1.1f});
        return Loop("Bounce", clip);
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> OrbitController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        constexpr int kSteps = 12;
        constexpr float kLength = 0.7f, kRadius = 0.34f;
        auto clip = std::make_shared<AnimationClip>("Orbit", kLength, true);
        for (int i = 0; i <= kSteps; ++i) {
            const float a = 6.28318530718f * static_cast<float>(i) / kSteps;
            clip->AddPosition("Orbit", kLength * static_cast<float>(i) / kSteps,
                              {kRadius * std::cos(a), 0.05f * std::sin(2 * a), kRadius * std::sin(a)});
        }
        return Loop("Orbit", clip);
    }();
    return controller;
}

}  // namespace Game::FighterAnimation
