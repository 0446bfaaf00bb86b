// The templates: the looks of each thing with its components wired to them, values from the settings.
#include "game/content/templates.h"

#include <array>
#include <string>

#include "game/content/skins/skin_catalogue.h"
#include "game/content/stand_in_looks.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"

namespace Game::Templates {

namespace {
using Platform::Node;

// What both fighter components share.
void WireAutonomous(BotController& bot, const FighterParts& parts, Platform::Template<Game::SnowBall> ball) {
    bot._spine = parts.spine;
    bot._model = parts.model;
    bot._snowBallPrefab = std::move(ball);
    bot._shadow = parts.shadow;
    bot._stars = parts.stars;
    bot._animator = parts.animator;
    bot._snowBallSpawner = parts.hand;
    bot._throwSpawner = parts.release;
    bot._isBotActive = true;
}
}  // namespace

Platform::Template<Game::SnowBall> SnowBall(const GameSettings& settings) {
    const GameSettings::SnowBall numbers = settings.snowBall;
    return {"SnowBall", [numbers](Node& root) {
                // Built at the hand's scale, so a ball in a fighter's hand has the radius asked for.
                root.SetLocalScale(Platform::Vector3(kHeldSnowBallScale));
                const float radius = numbers.radius / kHeldSnowBallScale;
                StandIn::BuildSnowBall(root, radius);
                auto* body = root.AddComponent<Platform::RigidBody>();
                body->SetMass(numbers.mass);
                body->SetGravityScale(numbers.gravityScale);
                body->SetKinematic(true);
                root.AddComponent<Platform::SphereCollider>(radius)->SetTrigger(true);
                auto* ball = root.AddComponent<Game::SnowBall>();
                ball->_rb = body;
                return ball;
            }};
}

Platform::Template<CharacterController> PlayerFighter(int skin, const GameSettings& settings) {
    const auto looks = SkinLooks();
    const SkinLook look = looks[static_cast<size_t>(skin) % looks.size()];
    const GameSettings::Fighter numbers = settings.fighter;
    Platform::Template<Game::SnowBall> ball = SnowBall(settings);
    return {"Fighter " + look.name, [look, numbers, ball](Node& root) {
                const PlayerParts parts = StandIn::BuildPlayerFighter(root, look.jacket, look.hat);
                auto* fighter = root.AddComponent<CharacterController>();
                fighter->_spine = parts.spine;
                fighter->_model = parts.model;
                fighter->_snowBallPrefab = ball;
                fighter->_powerBarGO = parts.powerBarGO;
                fighter->_powerBar = parts.powerBar;
                fighter->_shadow = parts.shadow;
                fighter->_stars = parts.stars;
                fighter->_auraParticle = parts.aura;
                fighter->_throwSpawner = parts.release;
                fighter->_snowBallSpawner = parts.hand;
                fighter->_aimingLine = parts.aimingLine;
                fighter->_moveDurationToStartPoint = numbers.walkSpeed;
                fighter->_force = numbers.baseForce;
                fighter->_maxForce = numbers.maxForce;
                fighter->_canvas = parts.canvas;

                auto* autonomous = root.AddComponent<BotController>();
                WireAutonomous(*autonomous, parts, ball);
                autonomous->_speed = numbers.runSpeed;
                autonomous->_minForce = numbers.minForce;
                autonomous->_maxForce = numbers.maxAutoForce;
                autonomous->_moveDurationToStartPoint = numbers.walkSpeed;
                autonomous->_wallCheckerViewRadius = numbers.wallCheckerViewRadius;
                autonomous->_isBot = false;
                return fighter;
            }};
}

Platform::Template<BotController> Bot(int look, const GameSettings& settings) {
    static constexpr std::array<Platform::Color, kBotLooks> kJackets = {
        {{0.25f, 0.45f, 0.95f, 1}, {0.55f, 0.35f, 0.85f, 1}, {0.2f, 0.65f, 0.8f, 1}}};
    const Platform::Color jacket = kJackets[static_cast<size_t>(look) % kJackets.size()];
    const GameSettings::Bot numbers = settings.bot;
    Platform::Template<Game::SnowBall> ball = SnowBall(settings);
    return {"Bot " + std::to_string(look), [jacket, numbers, ball](Node& root) {
                const BotParts parts = StandIn::BuildBot(root, jacket);
                auto* bot = root.AddComponent<BotController>();
                WireAutonomous(*bot, parts, ball);
                bot->_speed = numbers.runSpeed;
                bot->_minForce = numbers.minForce;
                bot->_maxForce = numbers.maxForce;
                bot->_moveDurationToStartPoint = numbers.walkSpeed;
                bot->_wallCheckerViewRadius = numbers.wallCheckerViewRadius;
                bot->_isBot = true;
                bot->_healthCounterParent = parts.healthCounterParent;
                bot->_healthCounter = parts.healthCounter;
                return bot;
            }};
}

Platform::Template<Destructible> Snowman(LevelSetting setting) {
    return {"Snowman", [setting](Node& root) {
                const StandIn::SnowmanParts parts = StandIn::BuildSnowman(root, setting);
                auto* snowman = root.AddComponent<Destructible>();
                snowman->_obstacleType = ObstacleType::Snowman;
                snowman->_mainCollider = parts.mainCollider;
                snowman->_hitParticle = parts.hitParticle;
                snowman->_bottomSnowBall = parts.bottom;
                snowman->_middleSnowBall = parts.middle;
                snowman->_topSnowBall = parts.top;
                snowman->_transformForMiddleNowBall = parts.middleLanding;
                snowman->_transformForTopNowBall = parts.topLanding;
                for (Node* node : {parts.bottom, parts.middle, parts.top}) {
                    auto* ball = node->AddComponent<Destructible>();
                    ball->_obstacleType = ObstacleType::SnowBallFromSnowman;
                    ball->_isActivate = false;
                    ball->_mainCollider = node->GetComponent<Platform::Collider>();
                    ball->_hitParticle = parts.hitParticle;
                }
                return snowman;
            }};
}

Platform::Template<Destructible> SnowWall(LevelSetting setting, const GameSettings& settings) {
    const float force = settings.wallPieceForce;
    return {"SnowWall", [setting, force](Node& root) {
                const StandIn::SnowWallParts parts = StandIn::BuildSnowWall(root, setting);
                auto* wall = root.AddComponent<Destructible>();
                wall->_obstacleType = ObstacleType::SnowWall;
                wall->_mainCollider = parts.mainCollider;
                wall->_hitParticle = parts.hitParticle;
                wall->_force = force;
                for (Platform::RigidBody* piece : parts.pieces) wall->_wallPieces.emplace_back(piece);
                return wall;
            }};
}

Platform::Template<Game::Hole> Hole() {
    return {"Hole", [](Node& root) {
                const std::vector<Platform::RigidBody*> ice = StandIn::BuildHole(root);
                auto* hole = root.AddComponent<Game::Hole>();
                for (Platform::RigidBody* piece : ice) hole->_icesRb.emplace_back(piece);
                return hole;
            }};
}

namespace {
Platform::Template<PickUp> Pickup(bool key, float spin) {
    return {key ? "Key" : "Coin", [key, spin](Node& root) {
                const StandIn::PickupParts parts = StandIn::BuildPickup(root, key);
                auto* pickup = root.AddComponent<PickUp>();
                pickup->_speed = spin;
                pickup->_particleSystem = parts.burst;
                pickup->_collider = parts.collider;
                pickup->_shadow = parts.shadow;
                return pickup;
            }};
}
}  // namespace

Platform::Template<PickUp> Coin(const GameSettings& settings) {
    return Pickup(false, settings.pickupSpin);
}

Platform::Template<PickUp> Key(const GameSettings& settings) {
    return Pickup(true, settings.pickupSpin);
}

Platform::Template<Node> Environment(LevelSetting setting) {
    static constexpr std::array<const char*, 5> kNames = {"Snow", "SharpRocks", "Crystals", "StoneHenge",
                                                          "RoundRocks"};
    return {std::string("Environment ") + kNames[static_cast<size_t>(setting)], [setting](Node& root) {
                StandIn::BuildEnvironment(root, setting);
                return &root;
            }};
}

}  // namespace Game::Templates
