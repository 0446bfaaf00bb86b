// Test rigs: plain capsule fighters with a rag doll, bots, snowballs, obstacles, a hole, coins and keys,
// wired to the game's components by the same wiring as the real templates, without the real looks.
#pragma once

#include <memory>

#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "game/fighters/snow_ball.h"
#include "game/obstacles/destructible.h"
#include "game/obstacles/hole.h"
#include "game/obstacles/pick_up.h"
#include "platform/animation/animator_controller.h"
#include "platform/engine/template.h"

namespace GameTesting {

// The numbers the rigs are built with (the real game's are in its content).
struct RigNumbers {
    static constexpr float kBaseForce = 8.0f;
    static constexpr float kMaxForce = 18.0f;
    static constexpr float kBotMinForce = 10.0f;
    static constexpr float kBotMaxForce = 16.0f;
    static constexpr float kRunSpeed = 2.0f;
    static constexpr float kWalkSpeed = 4.0f;
    static constexpr float kWallCheckerViewRadius = 1.0f;
    static constexpr float kSnowBallMass = 0.02f;
    static constexpr float kSnowBallGravityScale = 0.22f;
    static constexpr float kThrowEventSeconds = 0.15f;  // into the throw clip
};

// States "Idle", "Running" (default: the walk-in), "PickUp", "Hold", "Throw" (raises "ThrowEvent" after
// kThrowEventSeconds), "GetHit", "Dance"; the game's triggers and "DancingType".
std::shared_ptr<const Platform::AnimatorController> FighterAnimator();

Platform::Template<Game::SnowBall> SnowBallTemplate();
Platform::Template<Game::CharacterController> FighterTemplate(int skin = 0);
Platform::Template<Game::BotController> BotTemplate(int look = 0);
Platform::Template<Game::Destructible> SnowmanTemplate();
Platform::Template<Game::Destructible> SnowWallTemplate();
Platform::Template<Game::Hole> HoleTemplate();
Platform::Template<Game::PickUp> PickupTemplate(bool key);
Platform::Template<Platform::Node> EnvironmentTemplate(int setting);

}  // namespace GameTesting
