// The templates: the authored looks of each thing with its components wired to them, numbers from the
// settings.
#include "game/content/templates.h"

#include <array>
#include <string>

#include "game/content/looks/bot_fighter_look.h"
#include "game/content/looks/effects.h"
#include "game/content/looks/environment_look.h"
#include "game/content/looks/hole_look.h"
#include "game/content/looks/juice.h"
#include "game/content/looks/obstacle_looks.h"
#include "game/content/looks/pickup_looks.h"
#include "game/content/looks/player_fighter_look.h"
#include "game/content/looks/snowball_look.h"
#include "game/content/skins/skin_catalogue.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"

namespace Game::Templates {

namespace {
using Platform::Node;

// What both fighter components share of a rig.
void WireAutonomous(BotController& bot, const FighterRig& rig, Platform::Template<Game::SnowBall> ball) {
    // The rig is a local of the build, gone once it returns, so its pointers are copied one by one
    // and the component keeps no reference to the rig itself.
    bot._spine = rig.spine;
    bot._model = rig.model;
    // The ball template came in by value, so moving it here leaves the builder's captured one
    // intact for the next fighter built from the same template.
    bot._snowBallPrefab = std::move(ball);
    bot._shadow = rig.shadow;
    bot._stars = rig.stars;
    bot._animator = rig.animator;
    bot._snowBallSpawner = rig.snowBallSpawner;
    bot._throwSpawner = rig.throwSpawner;
    // Speeds, forces and _isBot are left to the callers, because the player's fighter and the bot
    // take them from different settings groups.
    bot._isBotActive = true;
}

// A ground-bound fighter's own body only ever moves along the ground, and a fallen one stays put.
void GroundBound(const FighterRig& rig) {
    // A rig without a main body is accepted and left as it is. Only this one body loses gravity;
    // nothing else in the rig is touched.
    if (rig.mainBody) rig.mainBody->SetUseGravity(false);
}

// The init-capture copies just the material list, so the callback stays usable after the rig it
// came from has gone out of scope.
std::function<void()> Flash(const FighterRig& rig) {
    return [materials = rig.materials] { Juice::FlashHit(materials); };
}
}  // namespace

Platform::Template<Game::SnowBall> SnowBall(const GameSettings& settings) {
    // Copied, not referenced: the build function runs later, possibly many times, and must not
    // depend on the settings object still being there.
    const GameSettings::SnowBall numbers = settings.snowBall;
    return {"SnowBall", [numbers](Node& root) {
                // Built at the hand's scale, so a ball in any fighter's hand has the radius asked for.
                root.SetLocalScale(Platform::Vector3(kHeldSnowBallScale));
                // Dividing by the root's scale cancels it out: with the default radius of 0.18 the
                // look and the collider are both 0.18 / scale locally, which is 0.18 again once
                // the root's scale applies. Use this local radius for anything else sized to the
                // ball.
                const float radius = numbers.radius / kHeldSnowBallScale;
                BuildSnowBallLook(root, radius);
                auto* body = root.AddComponent<Platform::RigidBody>();
                body->SetMass(numbers.mass);
                body->SetGravityScale(numbers.gravityScale);
                // Kinematic from the start, so neither gravity nor forces move a ball that is
                // still held; mass and gravity scale only matter once this is switched off.
                body->SetKinematic(true);
                root.AddComponent<Platform::SphereCollider>(radius)->SetTrigger(true);
                auto* ball = root.AddComponent<Game::SnowBall>();
                ball->_rb = body;
                ball->_spawnPuff = [](const Platform::Vector3& at) { Effects::SpawnSnowPuff(at); };
                return ball;
            }};
}

Platform::Template<CharacterController> PlayerFighter(int skin, const GameSettings& settings) {
    const auto looks = SkinLooks();
    // The index wraps round the catalogue, so a number past the end still gives a look: with 5
    // skins, skin 7 becomes 7 % 5 = 2. The catalogue must not be empty. The look is copied because
    // the build function outlives the local list.
    const SkinLook look = looks[static_cast<size_t>(skin) % looks.size()];
    const GameSettings::Fighter numbers = settings.fighter;
    // One template for throwing balls, captured below and given to both components of the fighter;
    // no ball is built here.
    Platform::Template<Game::SnowBall> ball = SnowBall(settings);
    return {"Fighter " + look.name, [look, numbers, ball](Node& root) {
                const PlayerFighterLook rig = BuildPlayerFighterLook(root, look);
                GroundBound(rig);
                auto* fighter = root.AddComponent<CharacterController>();
                fighter->_spine = rig.spine;
                fighter->_model = rig.model;
                fighter->_snowBallPrefab = ball;
                fighter->_powerBarGO = rig.powerBarGO;
                fighter->_powerBar = rig.powerBar;
                fighter->_shadow = rig.shadow;
                fighter->_stars = rig.stars;
                fighter->_auraParticle = rig.auraParticle;
                fighter->_throwSpawner = rig.throwSpawner;
                fighter->_snowBallSpawner = rig.snowBallSpawner;
                fighter->_aimingLine = rig.aimingLine;
                fighter->_aimRing = rig.aimRing;
                // Whatever the field's name suggests, it is given the walk-in speed in units per
                // second (4 by default), not a time.
                fighter->_moveDurationToStartPoint = numbers.walkSpeed;
                fighter->_force = numbers.baseForce;
                fighter->_maxForce = numbers.maxForce;
                fighter->_canvas = rig.canvas;
                fighter->_hitFlash = Flash(rig);

                // The same node carries a second controller, wired to the same rig, for autonomous
                // play. It has its own force range, 11 to 16 by default, where the player's throws
                // run from 9 to 18.
                auto* autonomous = root.AddComponent<BotController>();
                WireAutonomous(*autonomous, rig, ball);
                autonomous->_speed = numbers.runSpeed;
                autonomous->_minForce = numbers.minForce;
                autonomous->_maxForce = numbers.maxAutoForce;
                autonomous->_moveDurationToStartPoint = numbers.walkSpeed;
                autonomous->_wallCheckerViewRadius = numbers.wallCheckerViewRadius;
                // Set after WireAutonomous, which leaves it alone; this flag marks the component
                // as belonging to a player's fighter. The hit flash went to the
                // CharacterController above.
                autonomous->_isBot = false;
                return fighter;
            }};
}

// Looks 0 to this count less one each pick a different entry of the style list; Bot wraps higher
// numbers round to the start.
int BotLooks() {
    return static_cast<int>(BotStyles().size());
}

Platform::Template<BotController> Bot(int look, const GameSettings& settings) {
    const auto styles = BotStyles();
    const BotStyle style = styles[static_cast<size_t>(look) % styles.size()];
    const GameSettings::Bot numbers = settings.bot;
    Platform::Template<Game::SnowBall> ball = SnowBall(settings);
    return {"Bot " + style.name, [style, numbers, ball](Node& root) {
                const BotFighterLook rig = BuildBotFighterLook(root, style);
                GroundBound(rig);
                auto* bot = root.AddComponent<BotController>();
                WireAutonomous(*bot, rig, ball);
                bot->_speed = numbers.runSpeed;
                bot->_minForce = numbers.minForce;
                bot->_maxForce = numbers.maxForce;
                bot->_moveDurationToStartPoint = numbers.walkSpeed;
                bot->_wallCheckerViewRadius = numbers.wallCheckerViewRadius;
                bot->_isBot = true;
                bot->_healthCounterParent = rig.healthCounterParent;
                bot->_healthCounter = rig.healthCounter;
                bot->_hitFlash = Flash(rig);
                return bot;
            }};
}

Platform::Template<Destructible> Snowman(LevelSetting setting) {
    return {"Snowman", [setting](Node& root) {
                const SnowmanLook look = BuildSnowmanLook(root, setting);
                auto* snowman = root.AddComponent<Destructible>();
                snowman->_obstacleType = ObstacleType::Snowman;
                snowman->_mainCollider = look.mainCollider;
                snowman->_hitParticle = look.hitParticle;
                // These are the same nodes that get their own Destructible in the loop below, so
                // the builder has to supply all three.
                snowman->_bottomSnowBall = look.bottom.node;
                snowman->_middleSnowBall = look.middle.node;
                snowman->_topSnowBall = look.top.node;
                snowman->_transformForMiddleNowBall = look.transformForMiddleNowBall;
                snowman->_transformForTopNowBall = look.transformForTopNowBall;
                snowman->_spawnBreak = [](const Platform::Vector3& at) {
                    Effects::SpawnWallBreak(at, Effects::kPuffColor);
                };
                // One Destructible per ball besides the root's, each with its own collider and hit
                // particle. They start with _isActivate off, unlike the root, whose flag is not
                // touched here.
                for (const SnowmanBall* part : {&look.bottom, &look.middle, &look.top}) {
                    auto* ball = part->node->AddComponent<Destructible>();
                    ball->_obstacleType = ObstacleType::SnowBallFromSnowman;
                    ball->_isActivate = false;
                    ball->_mainCollider = part->collider;
                    ball->_hitParticle = part->hitParticle;
                }
                return snowman;
            }};
}

Platform::Template<Destructible> SnowWall(LevelSetting setting, const GameSettings& settings) {
    // Only this one number is needed, so it is copied out and the settings are not captured.
    const float force = settings.wallPieceForce;
    return {"SnowWall", [setting, force](Node& root) {
                const SnowWallLook look = BuildSnowWallLook(root, setting);
                auto* wall = root.AddComponent<Destructible>();
                wall->_obstacleType = ObstacleType::SnowWall;
                wall->_mainCollider = look.mainCollider;
                wall->_hitParticle = look.hitParticle;
                wall->_force = force;
                wall->_spawnBreak = [](const Platform::Vector3& at) {
                    Effects::SpawnWallBreak(at, Effects::kPuffColor);
                };
                for (Platform::RigidBody* piece : look.pieces) wall->_wallPieces.emplace_back(piece);
                return wall;
            }};
}

Platform::Template<Game::Hole> Hole() {
    return {"Hole", [](Node& root) {
                const HoleLook look = BuildHoleLook(root);
                auto* hole = root.AddComponent<Game::Hole>();
                for (Platform::RigidBody* piece : look.icesRb) hole->_icesRb.emplace_back(piece);
                hole->_shardBurst = look.shardBurst;
                return hole;
            }};
}

namespace {
// Coin and Key differ only in name and look; the wiring is shared, so a field added here reaches
// both. A spin of 4, the default, means 30 × 4 = 120 degrees per second.
Platform::Template<PickUp> Pickup(bool key, float spin) {
    return {key ? "Key" : "Coin", [key, spin](Node& root) {
                const PickUpLook look = key ? BuildKeyLook(root) : BuildCoinLook(root);
                auto* pickup = root.AddComponent<PickUp>();
                pickup->_speed = spin;
                pickup->_particleSystem = look.particleSystem;
                pickup->_collider = look.collider;
                pickup->_shadow = look.shadow;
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

Platform::Template<Node> Environment(LevelSetting setting, SceneColours colours) {
    // Indexed by the LevelSetting value, so the order must follow the enum: StoneHenge is 3 and
    // picks the fourth name. A new setting needs its name added here as well.
    static constexpr std::array<const char*, 5> kNames = {"Snow", "SharpRocks", "Crystals", "StoneHenge",
                                                          "RoundRocks"};
    return {std::string("Environment ") + kNames[static_cast<size_t>(setting)],
            [setting, colours](Node& root) {
                const EnvironmentLook look = BuildEnvironmentLook(root, setting);
                // Unlike the other templates, building this one also recolours objects outside its
                // root. They are looked up at build time, and whichever is absent is skipped while
                // the others still get their colours. The tint goes into the ground's material, so
                // whatever shares that material changes too.
                if (Platform::MeshRenderer* ground = colours.ground.Get(); ground && ground->material)
                    ground->material->SetMainColor(look.groundTint);
                if (Platform::Camera* camera = colours.camera.Get()) camera->backgroundColor = look.skyColor;
                if (Platform::DirectionalLight* sun = colours.sun.Get()) sun->color = look.sunColor;
                if (Platform::Renderer* renderer = Platform::Renderer::Current())
                    renderer->ambientColor = look.ambientColor;
                // No component is added: the environment is plain scenery, and the template's
                // result is the root node itself.
                return &root;
            }};
}

}  // namespace Game::Templates
