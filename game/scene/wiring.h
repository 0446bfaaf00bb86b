// Wires the game's components to the parts a look hands back: the authored templates and the tests'
// smaller scenes call these same functions, so the two differ only in their looks and sizes.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/core/game_settings.h"
#include "game/fighters/bot_controller.h"
#include "game/fighters/bot_fighter_look.h"
#include "game/fighters/character_controller.h"
#include "game/fighters/player_fighter_look.h"
#include "game/fighters/snow_ball.h"
#include "game/obstacles/destructible.h"
#include "game/obstacles/hole.h"
#include "game/obstacles/hole_look.h"
#include "game/obstacles/obstacle_looks.h"
#include "game/obstacles/pick_up.h"
#include "game/obstacles/pickup_looks.h"
#include "platform/engine/template.h"

namespace Game {

class AdsManager;
class CameraController;
class CharacterMover;
class GameController;
class LevelManager;
class Store;
class UIController;

namespace Wiring {

using SpawnAt = std::function<void(const Platform::Vector3&)>;

// The snowball's body, trigger and component on `root`, already scaled and dressed; `radius` is the
// trigger's, in the root's own units.
Game::SnowBall* WireSnowBall(Platform::Node& root, float radius, const GameSettings::SnowBall& numbers,
                             SpawnAt spawnPuff = {});

// The player's fighter and its autonomous half (the same fighter played by the game after a win or on
// its own), both wired to the rig. `hitFlash` may be empty.
CharacterController* WirePlayerFighter(Platform::Node& root, const PlayerFighterLook& rig,
                                       const GameSettings::Fighter& numbers,
                                       const Platform::Template<Game::SnowBall>& ball,
                                       std::function<void()> hitFlash = {});

BotController* WireBot(Platform::Node& root, const BotFighterLook& rig, const GameSettings::Bot& numbers,
                       const Platform::Template<Game::SnowBall>& ball, std::function<void()> hitFlash = {});

// The snowman and its three balls, each its own obstacle, asleep until the snowman breaks.
Destructible* WireSnowman(Platform::Node& root, const SnowmanLook& look, SpawnAt spawnBreak = {});
Destructible* WireSnowWall(Platform::Node& root, const SnowWallLook& look, float pieceForce,
                           SpawnAt spawnBreak = {});
Game::Hole* WireHole(Platform::Node& root, const HoleLook& look);
PickUp* WirePickUp(Platform::Node& root, const PickUpLook& look, float spin);

// Everything the level builder places, by kind; obstacles and environments by setting.
struct LevelTemplates {
    std::vector<Platform::Template<BotController>> bots;
    std::vector<Platform::Template<CharacterController>> fighters;  // index = skin index
    Platform::Template<PickUp> coin;
    Platform::Template<PickUp> key;
    Platform::Template<Game::Hole> hole;
    std::array<Platform::Template<Platform::Node>, 5> environments;
    std::array<std::vector<Platform::Template<Destructible>>, 5> obstacles;
};
void WireLevelTemplates(LevelManager& levels, LevelTemplates templates);

// Where the level builder places things, in world space: each becomes a point node under `parent`.
struct FieldPoints {
    std::vector<Platform::Vector3> bots;      // a bot's place in the match
    std::vector<Platform::Vector3> fighters;  // a fighter's place in the match
    Platform::Vector3 botsSpawn;              // where bots walk in from
    Platform::Vector3 fightersSpawn;          // where fighters walk in from
    std::vector<Platform::Vector3> botObstacles;
    std::vector<Platform::Vector3> fighterObstacles;
    std::vector<Platform::Vector3> coins;
    std::vector<Platform::Vector3> holes;
};
void WireFieldPoints(LevelManager& levels, const FieldPoints& points, Platform::Node* parent = nullptr);

// The match controller and the controllers it drives.
struct MatchParts {
    LevelManager* levels = nullptr;
    CharacterMover* mover = nullptr;
    Store* store = nullptr;
    CameraController* cameraController = nullptr;
    Platform::Node* wallBehindBots = nullptr;
    float interstitialTime = 0;
};
void WireMatch(GameController& game, const MatchParts& parts);

void WireAds(AdsManager& ads, UIController& ui, Store& store, std::string appKey);

}  // namespace Wiring
}  // namespace Game
