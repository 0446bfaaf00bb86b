// The wiring: which part of a look feeds which field of a component, in one place for every scene.
#include "game/scene/wiring.h"

#include <utility>

#include "game/ads/ads_manager.h"
#include "game/fighters/character_mover.h"
#include "game/hud/ui_controller.h"
#include "game/match/camera_controller.h"
#include "game/match/game_controller.h"
#include "game/match/level_manager.h"
#include "game/store/store.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"

namespace Game::Wiring {

namespace {
using Platform::Node;

// How an autonomous fighter runs and throws.
struct Autonomy {
    // Both callers fill this struct by position, and the five floats convert to each other
    // silently, so a change in the order of the fields must be made at both calls too.
    float runSpeed;
    float minForce;
    float maxForce;
    float walkSpeed;
    float wallCheckerViewRadius;
    // False for the BotController that a player's fighter carries, true for a real bot.
    bool isBot;
};

// What both fighter components share of a rig, and the autonomous cycle's numbers.
void WireAutonomous(BotController& bot, const FighterRig& rig, const Platform::Template<Game::SnowBall>& ball,
                    const Autonomy& autonomy) {
    // Every field set here applies to both kinds of fighter; what belongs to one kind is set by
    // its own caller.
    bot._spine = rig.spine;
    bot._model = rig.model;
    bot._snowBallPrefab = ball;
    bot._shadow = rig.shadow;
    bot._stars = rig.stars;
    bot._animator = rig.animator;
    bot._snowBallSpawner = rig.snowBallSpawner;
    bot._throwSpawner = rig.throwSpawner;
    // On for the player's fighter as well; _isBot below is what tells the two apart.
    bot._isBotActive = true;
    bot._speed = autonomy.runSpeed;
    bot._minForce = autonomy.minForce;
    bot._maxForce = autonomy.maxForce;
    // Takes walkSpeed, the same number WirePlayerFighter gives to CharacterController, so both
    // components on a player's fighter agree on it.
    bot._moveDurationToStartPoint = autonomy.walkSpeed;
    bot._wallCheckerViewRadius = autonomy.wallCheckerViewRadius;
    bot._isBot = autonomy.isBot;
}

// A ground-bound fighter's own body only ever moves along the ground, and a fallen one stays put.
void GroundBound(const FighterRig& rig) {
    // A rig without a main body is accepted. Nothing but gravity is changed, and the body's other
    // settings stay as the look made them.
    if (rig.mainBody) rig.mainBody->SetUseGravity(false);
}
}  // namespace

// Puts the body, the trigger and the SnowBall component on one node. The radius is in the root's
// local units, already divided by the held scale in the template.
Game::SnowBall* WireSnowBall(Node& root, float radius, const GameSettings::SnowBall& numbers,
                             SpawnAt spawnPuff) {
    auto* body = root.AddComponent<Platform::RigidBody>();
    body->SetMass(numbers.mass);
    body->SetGravityScale(numbers.gravityScale);
    // A kinematic body isn't moved by gravity or forces, so a new ball stays where it is put; the
    // mass and gravity scale set above matter once it is made dynamic.
    body->SetKinematic(true);
    // As a trigger the ball reports what it touches without pushing it.
    root.AddComponent<Platform::SphereCollider>(radius)->SetTrigger(true);
    auto* ball = root.AddComponent<Game::SnowBall>();
    ball->_rb = body;
    ball->_spawnPuff = std::move(spawnPuff);
    return ball;
}

// Puts two components on the same node: the CharacterController, which is returned, and a
// BotController for the autonomous cycle. They share the rig's parts and the ball template, so a
// change to a part in one usually concerns the other.
CharacterController* WirePlayerFighter(Node& root, const PlayerFighterLook& rig,
                                       const GameSettings::Fighter& numbers,
                                       const Platform::Template<Game::SnowBall>& ball,
                                       std::function<void()> hitFlash) {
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
    fighter->_moveDurationToStartPoint = numbers.walkSpeed;
    fighter->_force = numbers.baseForce;
    // The cap for CharacterController's throws; the autonomous throws below have their own,
    // maxAutoForce.
    fighter->_maxForce = numbers.maxForce;
    fighter->_canvas = rig.canvas;
    // Moved, since this is its last use; the BotController added below gets no flash of its own.
    fighter->_hitFlash = std::move(hitFlash);

    // The fields go in by position: run speed, least and greatest force, walk speed, wall checker
    // radius, and false for a fighter that isn't a bot.
    WireAutonomous(*root.AddComponent<BotController>(), rig, ball,
                   {numbers.runSpeed, numbers.minForce, numbers.maxAutoForce, numbers.walkSpeed,
                    numbers.wallCheckerViewRadius, false});
    return fighter;
}

// A bot has a BotController and no CharacterController, so the health counter and the hit flash
// are set on it directly.
BotController* WireBot(Node& root, const BotFighterLook& rig, const GameSettings::Bot& numbers,
                       const Platform::Template<Game::SnowBall>& ball, std::function<void()> hitFlash) {
    GroundBound(rig);
    auto* bot = root.AddComponent<BotController>();
    WireAutonomous(*bot, rig, ball,
                   {numbers.runSpeed, numbers.minForce, numbers.maxForce, numbers.walkSpeed,
                    numbers.wallCheckerViewRadius, true});
    bot->_healthCounterParent = rig.healthCounterParent;
    bot->_healthCounter = rig.healthCounter;
    bot->_hitFlash = std::move(hitFlash);
    return bot;
}

// A snowman is four Destructibles: one on the root for the whole figure and one on each of its
// three balls. The root's component keeps the nodes of the balls, which links the whole to its
// parts.
Destructible* WireSnowman(Node& root, const SnowmanLook& look, SpawnAt spawnBreak) {
    auto* snowman = root.AddComponent<Destructible>();
    snowman->_obstacleType = ObstacleType::Snowman;
    snowman->_mainCollider = look.mainCollider;
    snowman->_hitParticle = look.hitParticle;
    snowman->_bottomSnowBall = look.bottom.node;
    snowman->_middleSnowBall = look.middle.node;
    snowman->_topSnowBall = look.top.node;
    // The middle and top balls have a target transform each; the bottom one has none.
    snowman->_transformForMiddleNowBall = look.transformForMiddleNowBall;
    snowman->_transformForTopNowBall = look.transformForTopNowBall;
    snowman->_spawnBreak = std::move(spawnBreak);
    // Goes through pointers to the look's own members, so the three parts are not copied.
    for (const SnowmanBall* part : {&look.bottom, &look.middle, &look.top}) {
        auto* ball = part->node->AddComponent<Destructible>();
        ball->_obstacleType = ObstacleType::SnowBallFromSnowman;
        // The balls start inactive, while the root's component keeps its default. Turning this on
        // would make four live obstacles of one snowman.
        ball->_isActivate = false;
        ball->_mainCollider = part->collider;
        // Each ball has its own collider and particle; the break effect stays with the root.
        ball->_hitParticle = part->hitParticle;
    }
    return snowman;
}

// The whole wall is a single Destructible that holds the bodies of its pieces, unlike the snowman,
// whose balls have components of their own.
Destructible* WireSnowWall(Node& root, const SnowWallLook& look, float pieceForce, SpawnAt spawnBreak) {
    auto* wall = root.AddComponent<Destructible>();
    wall->_obstacleType = ObstacleType::SnowWall;
    wall->_mainCollider = look.mainCollider;
    wall->_hitParticle = look.hitParticle;
    // Comes from wallPieceForce in the settings and is one value for all the pieces.
    wall->_force = pieceForce;
    wall->_spawnBreak = std::move(spawnBreak);
    for (Platform::RigidBody* piece : look.pieces) wall->_wallPieces.emplace_back(piece);
    return wall;
}

// The hole keeps the bodies of its ice pieces and a burst; no number from the settings is
// involved.
Game::Hole* WireHole(Node& root, const HoleLook& look) {
    auto* hole = root.AddComponent<Game::Hole>();
    for (Platform::RigidBody* piece : look.icesRb) hole->_icesRb.emplace_back(piece);
    hole->_shardBurst = look.shardBurst;
    return hole;
}

PickUp* WirePickUp(Node& root, const PickUpLook& look, float spin) {
    auto* pickup = root.AddComponent<PickUp>();
    // The template's spin value, the same for coin and key.
    pickup->_speed = spin;
    pickup->_particleSystem = look.particleSystem;
    pickup->_collider = look.collider;
    pickup->_shadow = look.shadow;
    return pickup;
}

// Takes the templates by value and moves them out, so a caller that passes a temporary, as
// BuildMatch does, copies nothing.
void WireLevelTemplates(LevelManager& levels, LevelTemplates templates) {
    levels._botPrefabs = std::move(templates.bots);
    levels._characterPrefabs = std::move(templates.fighters);
    levels._coinPrefab = std::move(templates.coin);
    levels._keyPrefab = std::move(templates.key);
    levels._holePrefab = std::move(templates.hole);
    // Maps an index to the five separately named lists: 0 is the first setting and 4 the fifth. It
    // needs as many entries as there are environments, or the loop below reads past its end.
    std::vector<Platform::Template<Destructible>>* sets[] = {
        &levels._firstSettingObstacles, &levels._secondSettingObstacles, &levels._thirdSettingObstacles,
        &levels._forthSettingObstacles, &levels._fifthSettingObstacles};
    for (size_t s = 0; s < templates.environments.size(); ++s) {
        // The environments are appended while the obstacle lists are replaced, so this is meant to
        // run once per LevelManager; a second call would leave ten settings beside five obstacle
        // lists.
        levels._settings.push_back(std::move(templates.environments[s]));
        *sets[s] = std::move(templates.obstacles[s]);
    }
}

// Turns plain positions into nodes under the parent and adds them to the builder's lists in the
// order given. The lists are appended to, so a second call would double the points.
void WireFieldPoints(LevelManager& levels, const FieldPoints& points, Node* parent) {
    // Returns the node so that one helper serves both the lists and the two single spawn points.
    auto point = [parent](const char* name, const Platform::Vector3& at) {
        Node* node = Platform::CreateNode(name, parent);
        node->SetPosition(at);
        return node;
    };
    for (const auto& at : points.bots) levels._startPointsForEnemies.emplace_back(point("BotPoint", at));
    for (const auto& at : points.fighters)
        levels._startPointsForCharacters.emplace_back(point("FighterPoint", at));
    // Each side has one spawn node but a list of start points.
    levels._startPosForEnemies = point("BotsSpawn", points.botsSpawn);
    levels._startPosForCharacters = point("FightersSpawn", points.fightersSpawn);
    for (const auto& at : points.botObstacles)
        levels._enemiesPointsForObstacles.emplace_back(point("BotsObstaclePoint", at));
    for (const auto& at : points.fighterObstacles)
        levels._charactersPointsForObstacles.emplace_back(point("FightersObstaclePoint", at));
    for (const auto& at : points.coins) levels._spawnPointsForCoins.emplace_back(point("CoinPoint", at));
    for (const auto& at : points.holes) levels._spawnPointsForHoles.emplace_back(point("HolePoint", at));
}

// Hands the match its partners and connects its pick-up events to the store, so GameController can
// announce a coin or a key without calling the store for it.
void WireMatch(GameController& game, const MatchParts& parts) {
    game._wallBehindBots = parts.wallBehindBots;
    game._levelManager = parts.levels;
    game._characterMover = parts.mover;
    game._store = parts.store;
    game._cameraController = parts.cameraController;
    game.InterstitialTime = parts.interstitialTime;
    // A match without a store is allowed: the field above is then null and the two events get no
    // listener here.
    if (parts.store) {
        Platform::Ref<Store> store(parts.store);
        game.coinCollected.Subscribe([store] {
            if (Store* s = store.Get()) s->CoinIncreases();
        });
        game.keyCollected.Subscribe([store] {
            if (Store* s = store.Get()) s->KeyIncreases();
        });
    }
}

// The links run both ways in different forms: the ads manager holds the HUD and the store
// directly, while those two just raise events and need no knowledge of ads.
void WireAds(AdsManager& ads, UIController& ui, Store& store, std::string appKey) {
    ads.uiController = &ui;
    ads.store = &store;
    ads.appKey = std::move(appKey);
    Platform::Ref<AdsManager> adsRef(&ads);
    // The HUD names the reward, so one listener covers all the videos it asks for.
    ui.videoAsked.Subscribe([adsRef](RewardType reward) {
        if (AdsManager* a = adsRef.Get()) a->ShowRewarded(reward);
    });
    // The store's event carries no argument, because a video asked for there is always for a skin;
    // the reward is therefore fixed here.
    store.skinVideoAsked.Subscribe([adsRef] {
        if (AdsManager* a = adsRef.Get()) a->ShowRewarded(RewardType::Skin);
    });
}

}  // namespace Game::Wiring
