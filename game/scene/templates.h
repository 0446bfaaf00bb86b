// The game scene's templates: a fighter per skin, the bots, the snowball, each setting's obstacles, the
// hole, the coin and the key, and the five environments, each wired to its components.
#pragma once

#include <vector>

#include "game/core/game_enums.h"
#include "game/core/game_settings.h"
#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "game/fighters/snow_ball.h"
#include "game/obstacles/destructible.h"
#include "game/obstacles/hole.h"
#include "game/obstacles/pick_up.h"
#include "platform/engine/ref.h"
#include "platform/engine/template.h"

namespace Platform {
class Camera;
class DirectionalLight;
class MeshRenderer;
}  // namespace Platform

namespace Game::Templates {

// The hand scales a snowball to this (a boss's to 0.6); a template's ball is built for it.
inline constexpr float kHeldSnowBallScale = 0.4f;
// Where an environment puts its colours: the field's ground, the sky behind it, the sun.
struct SceneColours {
    Platform::Ref<Platform::MeshRenderer> ground;
    Platform::Ref<Platform::Camera> camera;
    Platform::Ref<Platform::DirectionalLight> sun;
};

Platform::Template<SnowBall> SnowBall(const GameSettings& settings);
// Tag "Player"; the template's index in the level builder's list is its skin index.
Platform::Template<CharacterController> PlayerFighter(int skin, const GameSettings& settings);
// Tag "Bot"; one per bot look.
int BotLooks();
Platform::Template<BotController> Bot(int look, const GameSettings& settings);
Platform::Template<Destructible> Snowman(LevelSetting setting);
Platform::Template<Destructible> SnowWall(LevelSetting setting, const GameSettings& settings);
Platform::Template<Hole> Hole();
Platform::Template<PickUp> Coin(const GameSettings& settings);
Platform::Template<PickUp> Key(const GameSettings& settings);
// Builds the setting's surroundings and gives the scene its colours.
Platform::Template<Platform::Node> Environment(LevelSetting setting, SceneColours colours);

}  // namespace Game::Templates
