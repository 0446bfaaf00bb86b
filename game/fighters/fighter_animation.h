// The fighters' shared animator controller: its parameters, states, clips and transitions, and the
// two small controllers of a rig's marker and stars.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/animation/animator_controller.h"

namespace Game::FighterAnimation {

// States. The game jumps straight into "Running" on revival; the walk-in starts there too.
inline constexpr std::string_view kRunning = "Running";
inline constexpr std::string_view kIdle = "Idle";
inline constexpr std::string_view kPickUp = "PickUp";
inline constexpr std::string_view kHold = "Hold";  // the aim pose after a pick-up, until the throw
inline constexpr std::string_view kThrow = "Throw";
inline constexpr std::string_view kGetHit = "GetHit";
inline constexpr std::string_view kDazed = "Dazed";  // after the recoil, until the game says "Run"
// The celebration of each "DancingType", 0 to 5.
inline constexpr std::array<std::string_view, 6> kDances = {"Cheer", "Spin",    "Clap",
                                                            "Disco", "Chicken", "Floss"};

// The throw clip's moment the ball leaves the hand, when it raises "ThrowEvent".
inline constexpr float kThrowReleaseTime = 0.26f;
inline constexpr std::string_view kThrowEvent = "ThrowEvent";

// One controller for every fighter and bot, made on first use.
std::shared_ptr<const Platform::AnimatorController> Controller();
// A marker that bobs up and down ("Bounce", looping) on its child "Bob".
std::shared_ptr<const Platform::AnimatorController> BounceController();
// Circles the child "Orbit" around its node ("Orbit", looping): the stars' emitter.
std::shared_ptr<const Platform::AnimatorController> OrbitController();

}  // namespace Game::FighterAnimation
