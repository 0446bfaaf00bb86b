// The templates: the authored looks of each thing with its components wired to them, numbers from the
// settings.
#include "game/scene/templates.h"

#include <array>
#include <string>

#include "game/art/effects.h"
#include "game/fighters/bot_fighter_look.h"
#include "game/fighters/juice.h"
#include "game/fighters/player_fighter_look.h"
#include "game/fighters/snowball_look.h"
#include "game/match/environment_look.h"
#include "game/obstacles/hole_look.h"
#include "game/obstacles/obstacle_looks.h"
#include "game/obstacles/pickup_looks.h"
#include "game/scene/wiring.h"
#include "game/skins/skin_catalogue.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace Game::Templates {

namespace {
using Platform::Node;

// Captures a copy of the materials and not the rig, because the rig is a local of the build
// function and is gone by the time a hit calls this.
std::function<void()> Flash(const FighterRig& rig) {
    return [materials = rig.materials] { Juice::FlashHit(materials); };
}

// Binds the puff colour, which leaves a function of the position alone, the form the snowman's and
// the wall's wiring take.
void SpawnBreak(const Platform::Vector3& at) {
    Effects::SpawnWallBreak(at, Effects::kPuffColor);
}
}  // namespace

// The numbers are copied into the closure, so the template can be built long after the settings
// object is gone. The fighter and bot templates do the same.
Platform::Template<Game::SnowBall> SnowBall(const GameSettings& settings) {
    const GameSettings::SnowBall numbers = settings.snowBall;
    return {"SnowBall", [numbers](Node& root) {
                // Built at the hand's scale, so a ball in any fighter's hand has the radius asked for.
                root.SetLocalScale(Platform::Vector3(kHeldSnowBallScale));
                // Dividing cancels the root's scale. A wanted radius of 0.2 becomes 0.2 / 0.4 =
                // 0.5 in local units, and the 0.4 scale brings it back to 0.2. A hand that scales
                // the ball to 0.6 makes it 0.3.
                const float radius = numbers.radius / kHeldSnowBallScale;
                BuildSnowBallLook(root, radius);
                // The look and the collider get the same local radius; passing numbers.radius here
                // would leave the collider smaller than the ball seen.
                return Wiring::WireSnowBall(root, radius, numbers,
                                            [](const Platform::Vector3& at) { Effects::SpawnSnowPuff(at); });
            }};
}

Platform::Template<CharacterController> PlayerFighter(int skin, const GameSettings& settings) {
    const auto looks = SkinLooks();
    // The modulo keeps any skin number inside the list: with 5 looks, skin 6 gives look 1. The
    // list must not be empty, since that would divide by zero.
    const SkinLook look = looks[static_cast<size_t>(skin) % looks.size()];
    const GameSettings::Fighter numbers = settings.fighter;
    // The fighter carries its own copy of the ball template, so later balls can be built from it
    // without going back to the settings.
    Platform::Template<Game::SnowBall> ball = SnowBall(settings);
    return {"Fighter " + look.name, [look, numbers, ball](Node& root) {
                // The look is built first because both the wiring and the hit flash take their
                // parts from the rig.
                const PlayerFighterLook rig = BuildPlayerFighterLook(root, look);
                return Wiring::WirePlayerFighter(root, rig, numbers, ball, Flash(rig));
            }};
}

// The number of templates AuthoredTemplates makes; look numbers from 0 up to it map one to one,
// without the wrap in Bot.
int BotLooks() {
    return static_cast<int>(BotStyles().size());
}

Platform::Template<BotController> Bot(int look, const GameSettings& settings) {
    const auto styles = BotStyles();
    // Wraps as the skins do and copies the style, so the closure doesn't depend on the list.
    const BotStyle style = styles[static_cast<size_t>(look) % styles.size()];
    const GameSettings::Bot numbers = settings.bot;
    Platform::Template<Game::SnowBall> ball = SnowBall(settings);
    return {"Bot " + style.name, [style, numbers, ball](Node& root) {
                const BotFighterLook rig = BuildBotFighterLook(root, style);
                return Wiring::WireBot(root, rig, numbers, ball, Flash(rig));
            }};
}

Platform::Template<Destructible> Snowman(LevelSetting setting) {
    return {"Snowman", [setting](Node& root) {
                return Wiring::WireSnowman(root, BuildSnowmanLook(root, setting), SpawnBreak);
            }};
}

Platform::Template<Destructible> SnowWall(LevelSetting setting, const GameSettings& settings) {
    // Just this one number is taken from the settings, so the closure stays small.
    const float force = settings.wallPieceForce;
    return {"SnowWall", [setting, force](Node& root) {
                return Wiring::WireSnowWall(root, BuildSnowWallLook(root, setting), force, SpawnBreak);
            }};
}

Platform::Template<Game::Hole> Hole() {
    return {"Hole", [](Node& root) { return Wiring::WireHole(root, BuildHoleLook(root)); }};
}

namespace {
// Coin and key differ in name and look alone; they share the spin and the wiring. Both look
// builders must return the same type for the conditional to compile.
Platform::Template<PickUp> Pickup(bool key, float spin) {
    return {key ? "Key" : "Coin", [key, spin](Node& root) {
                return Wiring::WirePickUp(root, key ? BuildKeyLook(root) : BuildCoinLook(root), spin);
            }};
}
}  // namespace

Platform::Template<PickUp> Coin(const GameSettings& settings) {
    return Pickup(false, settings.pickupSpin);
}

Platform::Template<PickUp> Key(const GameSettings& settings) {
    return Pickup(true, settings.pickupSpin);
}

// Building this template also changes the scene outside its root: the ground, the sky, the sun and
// the ambient light. When several are built, the colours of the last one remain.
Platform::Template<Node> Environment(LevelSetting setting, SceneColours colours) {
    // Indexed by the value of LevelSetting without a wrap, so the names must follow the enum's
    // order and a sixth setting needs a sixth name.
    static constexpr std::array<const char*, 5> kNames = {"Snow", "SharpRocks", "Crystals", "StoneHenge",
                                                          "RoundRocks"};
    return {std::string("Environment ") + kNames[static_cast<size_t>(setting)],
            [setting, colours](Node& root) {
                const EnvironmentLook look = BuildEnvironmentLook(root, setting);
                // The tint is set on the material, so a ground without one keeps its look. Each
                // target is tested separately, and a missing one doesn't stop the others.
                if (Platform::MeshRenderer* ground = colours.ground.Get(); ground && ground->material)
                    ground->material->SetMainColor(look.groundTint);
                if (Platform::Camera* camera = colours.camera.Get()) camera->backgroundColor = look.skyColor;
                if (Platform::DirectionalLight* sun = colours.sun.Get()) sun->color = look.sunColor;
                if (Platform::Renderer* renderer = Platform::Renderer::Current())
                    renderer->ambientColor = look.ambientColor;
                // An environment has no component of its own, so the root node is what the
                // template yields.
                return &root;
            }};
}

}  // namespace Game::Templates
