// The fighters' keyframed clips: idle, run, pick-up, aim, throw, hit recoil, daze and six dances.
#pragma once

#include <memory>

#include "platform/animation/animation_clip.h"

namespace Game::FighterClips {

std::shared_ptr<Platform::AnimationClip> Idle();
std::shared_ptr<Platform::AnimationClip> Running();
std::shared_ptr<Platform::AnimationClip> PickUp();
std::shared_ptr<Platform::AnimationClip> Hold();
// Wind-up, release (with "ThrowEvent") and follow-through.
std::shared_ptr<Platform::AnimationClip> Throw();
std::shared_ptr<Platform::AnimationClip> GetHit();
std::shared_ptr<Platform::AnimationClip> Dazed();
// Dance 0 to 5, each its own movement.
std::shared_ptr<Platform::AnimationClip> Dance(int type);

}  // namespace Game::FighterClips
