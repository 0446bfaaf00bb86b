// Snowballs: the hit table, the push direction, and real flights through Bullet: a throw knocks a bot
// down, a throw through a coin credits it and flies on, a short throw dies on the ground.
#include "game/fighters/snow_ball.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "game/obstacles/destructible.h"
#include "game/obstacles/pick_up.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/test_rigs.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::Vector3;

// Sets up snowballs and bare targets in two styles: tests that hand a contact to the ball by
// calling OnTriggerEnter themselves, and tests that let a thrown ball fly and meet things through
// the physics.
class SnowBallTest : public GameFixture {
protected:
    // A launched snowball far from everything, so that only the contact a test hands it counts.
    SnowBall& Launched(bool byPlayer, Vector3 at = {60, 30, 60}) {
        SnowBall& ball = *Platform::InstantiateAt(SnowBallTemplate(), at, Platform::IdentityRotation());
        // Without gravity and with a throw of force 0 the ball stays where it was put, so it does
        // not drop onto anything between the ticks of a test.
        ball.Rb()->SetUseGravity(false);
        // Throw is needed even at force 0: it tells the ball whose it is, and a ball that was
        // never thrown ignores contacts, as the held snowball test shows.
        ball.Throw(0, byPlayer, byPlayer ? Platform::Vectors::Forward : Platform::Vectors::Back);
        return ball;
    }
    static Platform::Collider& ColliderOf(const Platform::Component& c) { return NodeCollider(c.GetNode()); }
    // The node itself must carry a Collider, since the pointer found is turned straight into a
    // reference.
    static Platform::Collider& NodeCollider(const Platform::Node& node) {
        return *node.GetComponent<Platform::Collider>();
    }
    // One string serves as both name and tag, and apart from the position nothing else sets the
    // ground and the wall of the hit table apart.
    static Platform::Node* Static(const char* tag, Vector3 at) {
        Platform::Node* node = Platform::CreateNode(tag);
        node->SetTag(tag);
        node->SetPosition(at);
        node->AddComponent<Platform::BoxCollider>(Vector3(1));
        return node;
    }
};

// What each contact did: the hits taken, the obstacle's hit count, the wallet, and the snowball's end.
TEST_F(SnowBallTest, TheHitTable) {
    TestScene scene = BuildTestScene();
    Advance(3);  // fighters and bots stand at their points; nobody runs before the tap
    GameController& game = *scene.game;
    BotController& bot = *game.BotControllerList[0];
    BotController& deadBot = *game.BotControllerList[1];
    deadBot.Dead({0, 0, 1});
    CharacterController& fighter = *game.CharacterControllerList[0];
    // The dead fighter is an extra instance and not one of the controller's list, so the living
    // fighter from the list stays available for its own rows.
    CharacterController& deadFighter = *Platform::Instantiate(FighterTemplate(0));
    // The new fighter gets one tick before it is killed, so that Dead meets a fighter that has
    // already been through a frame.
    Tick();
    deadFighter.Dead({0, 0, -1});
    Destructible& enemyHalf = *Platform::Instantiate(SnowWallTemplate());
    Destructible& playerHalf = *Platform::Instantiate(SnowWallTemplate());
    // The flag tells whose side an obstacle is on. The first wall keeps what its template gives
    // it, and the rows below expect that to be the enemy half.
    playerHalf.SetIsObstacleForCharacter(true);
    // Snowmen as level spawning sides them: the flag set on the snowman alone, its balls still whole
    // inside it (inactive, their colliders on).
    Destructible& enemySnowman = *Platform::Instantiate(SnowmanTemplate());
    enemySnowman.SetIsObstacleForCharacter(false);
    Destructible& playerSnowman = *Platform::Instantiate(SnowmanTemplate());
    playerSnowman.SetIsObstacleForCharacter(true);
    // Adds the snowman's own hits to those of its three balls, so a hit that lands on a ball's
    // counter instead of the snowman's shows up as well. The row for the middle ball of the
    // player-half snowman relies on this: the snowball is spent there, yet the sum must not move.
    auto snowmanHits = [](const Destructible& snowman) {
        int hits = snowman.HitCounter();
        for (const auto* ball : {&snowman._bottomSnowBall, &snowman._middleSnowBall, &snowman._topSnowBall})
            hits += (*ball)->GetComponent<Destructible>()->HitCounter();
        return hits;
    };
    auto ballOf = [](const Platform::Ref<Platform::Node>& ball) -> Platform::Collider& {
        return *ball->GetComponent<Platform::Collider>();
    };
    PickUp& coin = *Platform::Instantiate(PickupTemplate(false));
    PickUp& key = *Platform::Instantiate(PickupTemplate(true));
    Platform::Node* ground = Static("Ground", {50, -5, 50});
    Platform::Node* wall = Static("Wall", {52, -5, 50});
    Tick();

    // Used twice: as a snapshot of running totals, and as the difference between two snapshots
    // that a row expects.
    struct Seen {
        int botHits, fighterHits, enemyHalfHits, playerHalfHits, coins, keys;
        bool ballRemoved;
        // The defaults let rows that leave the snowmen untouched stop after seven values.
        int enemySnowmanHits = 0, playerSnowmanHits = 0;  // the snowman and its balls
        // Comparing every field means that a row also fails on a side effect it does not list,
        // such as a coin credited by a hit on a wall.
        bool operator==(const Seen&) const = default;
    };
    auto seen = [&](bool removed) {
        // The living and the dead are summed, so a hit wrongly counted on a dead bot appears in
        // the same number as one on a living bot.
        return Seen{bot.HitCounter() + deadBot.HitCounter(),
                    fighter.HitCounter() + deadFighter.HitCounter(),
                    enemyHalf.HitCounter(),
                    playerHalf.HitCounter(),
                    scene.store->Coins(),
                    scene.store->KeysCount(),
                    removed,
                    snowmanHits(enemySnowman),
                    snowmanHits(playerSnowman)};
    };
    // Each row: what the ball meets, whether the player threw it, and the change it makes (bot hits,
    // fighter hits, enemy-half and player-half obstacle hits, coins, keys, ball removed, then the enemy-
    // and the player-half snowman's hits where they change). The formatter is kept off the table: it
    // breaks rows whose lambdas name their return type.
    struct Case {
        const char* what;
        // Called when the row runs, not when the table is built. The lambdas name a reference as
        // their return type because a plain one would return the collider by value.
        std::function<Platform::Collider&()> other;
        bool byPlayer;
        // For example, {1, 0, 0, 0, 0, 0, true} means that the bots took one hit between them,
        // nothing else changed and the ball is gone.
        Seen change;
    };
    // clang-format off
    const Case cases[] = {
        {"ground, player",
            [&]() -> auto& { return NodeCollider(*ground); }, true, {0, 0, 0, 0, 0, 0, true}},
        {"wall, enemy",
            [&]() -> auto& { return NodeCollider(*wall); }, false, {0, 0, 0, 0, 0, 0, true}},
        {"bot, player",
            [&]() -> auto& { return ColliderOf(bot); }, true, {1, 0, 0, 0, 0, 0, true}},
        {"bot, enemy",
            [&]() -> auto& { return ColliderOf(bot); }, false, {0, 0, 0, 0, 0, 0, false}},
        {"dead bot, player",
            [&]() -> auto& { return ColliderOf(deadBot); }, true, {0, 0, 0, 0, 0, 0, false}},
        {"fighter, enemy",
            [&]() -> auto& { return ColliderOf(fighter); }, false, {0, 1, 0, 0, 0, 0, true}},
        {"fighter, player",
            [&]() -> auto& { return ColliderOf(fighter); }, true, {0, 0, 0, 0, 0, 0, false}},
        {"dead fighter, enemy",
            [&]() -> auto& { return ColliderOf(deadFighter); }, false, {0, 0, 0, 0, 0, 0, false}},
        {"enemy-half obstacle, player",
            [&]() -> auto& { return *enemyHalf._mainCollider; }, true, {0, 0, 1, 0, 0, 0, true}},
        {"enemy-half obstacle, enemy",
            [&]() -> auto& { return *enemyHalf._mainCollider; }, false, {0, 0, 0, 0, 0, 0, false}},
        {"player-half obstacle, enemy",
            [&]() -> auto& { return *playerHalf._mainCollider; }, false, {0, 0, 0, 1, 0, 0, true}},
        {"player-half obstacle, player",
            [&]() -> auto& { return *playerHalf._mainCollider; }, true, {0, 0, 0, 0, 0, 0, false}},
        {"player-half snowman, player",
            [&]() -> auto& { return *playerSnowman._mainCollider; }, true, {0, 0, 0, 0, 0, 0, false}},
        {"player-half snowman's bottom ball, player",
            [&]() -> auto& { return ballOf(playerSnowman._bottomSnowBall); }, true, {0, 0, 0, 0, 0, 0, false}},
        {"player-half snowman's middle ball, player",
            [&]() -> auto& { return ballOf(playerSnowman._middleSnowBall); }, true, {0, 0, 0, 0, 0, 0, false}},
        {"player-half snowman's top ball, player",
            [&]() -> auto& { return ballOf(playerSnowman._topSnowBall); }, true, {0, 0, 0, 0, 0, 0, false}},
        {"player-half snowman's middle ball, enemy",
            [&]() -> auto& { return ballOf(playerSnowman._middleSnowBall); }, false, {0, 0, 0, 0, 0, 0, true}},
        {"player-half snowman, enemy",
            [&]() -> auto& { return *playerSnowman._mainCollider; }, false, {0, 0, 0, 0, 0, 0, true, 0, 1}},
        {"enemy-half snowman's top ball, enemy",
            [&]() -> auto& { return ballOf(enemySnowman._topSnowBall); }, false, {0, 0, 0, 0, 0, 0, false}},
        {"enemy-half snowman's top ball, player",
            [&]() -> auto& { return ballOf(enemySnowman._topSnowBall); }, true, {0, 0, 0, 0, 0, 0, true}},
        {"enemy-half snowman, enemy",
            [&]() -> auto& { return *enemySnowman._mainCollider; }, false, {0, 0, 0, 0, 0, 0, false}},
        {"enemy-half snowman, player",
            [&]() -> auto& { return *enemySnowman._mainCollider; }, true, {0, 0, 0, 0, 0, 0, true, 1, 0}},
        {"coin, enemy",
            [&]() -> auto& { return *coin._collider; }, false, {0, 0, 0, 0, 0, 0, false}},
        {"key, enemy",
            [&]() -> auto& { return *key._collider; }, false, {0, 0, 0, 0, 0, 0, false}},
        {"coin, player",
            [&]() -> auto& { return *coin._collider; }, true, {0, 0, 0, 0, 1, 0, false}},
        {"key, player",
            [&]() -> auto& { return *key._collider; }, true, {0, 0, 0, 0, 0, 1, false}},
    };
// clang-format on
for (const auto& c : cases) {
    // The rows share one scene, so their order and number matter. Two hits kill a bot, so only one
    // row may hit the living one, and the enemy rows for the coin and the key come before the
    // player rows that collect them.
    const Seen before = seen(false);
    SnowBall& ball = Launched(c.byPlayer);
    // The reference turns empty once the ball is destroyed, which is how removal is read after the
    // tick; the plain reference to the ball must not be used by then.
    Platform::Ref<SnowBall> ref(&ball);
    ball.OnTriggerEnter(c.other());
    // Destruction takes effect with the tick, so looking at the ball straight after the contact
    // would be too early.
    Tick();
    const Seen after = seen(!ref);
    // Totals are turned into this row's share: if an earlier row left the bots at 1 hit and they
    // are still at 1, the change is 0. Removal is not a total, so it is taken as it stands.
    const Seen change{after.botHits - before.botHits,
                      after.fighterHits - before.fighterHits,
                      after.enemyHalfHits - before.enemyHalfHits,
                      after.playerHalfHits - before.playerHalfHits,
                      after.coins - before.coins,
                      after.keys - before.keys,
                      after.ballRemoved,
                      after.enemySnowmanHits - before.enemySnowmanHits,
                      after.playerSnowmanHits - before.playerSnowmanHits};
    EXPECT_EQ(change, c.change) << c.what;
    // A ball that survived its contact is cleared away, and the tick completes that before the
    // next row takes its snapshot.
    if (ref) Platform::Destroy(&ref->GetNode());
    Tick();
}
EXPECT_TRUE(coin.IsCollected());
EXPECT_TRUE(key.IsCollected());
}

TEST_F(SnowBallTest, AHeldSnowballTouchesNothingAndThePushPointsFromTheBallToTheVictim) {
    TestScene scene = BuildTestScene();
    Advance(3);
    BotController& bot = *scene.game->BotControllerList[0];
    // Instantiated but never thrown, which is what makes it a held ball.
    SnowBall& held = *Platform::Instantiate(SnowBallTemplate());
    held.OnTriggerEnter(ColliderOf(bot));
    EXPECT_EQ(bot.HitCounter(), 0);

    // The first of the two hits a bot can take, so the snowball that follows is the one that
    // knocks it down.
    bot.GetHit({0, 0, 1});
    // The offset differs on each axis, so the direction can't be right by accident. The push must
    // run along (1.5, -1.2, 2.5), about (0.48, -0.38, 0.79) at unit length; a push straight along
    // z would score only 0.79 below.
    const Vector3 from = bot.GetNode().Position() + Vector3(-1.5f, 1.2f, -2.5f);
    SnowBall& ball = Launched(true, from);
    ball.OnTriggerEnter(ColliderOf(bot));
    ASSERT_TRUE(bot.IsDead());
    const Vector3 push = Platform::SafeNormalize(bot.GetNode().Position() - from);
    // The dot product of two unit vectors is the cosine of the angle between them, so 0.98 allows
    // about 11 degrees. The velocity is read before any tick, while gravity has not yet bent it.
    EXPECT_NEAR(glm::dot(Platform::SafeNormalize(bot._spine->Velocity()), push), 1.0f, 0.02f);
}

TEST_F(SnowBallTest, AFullThrowFliesTheFieldAndTwoKnockABotDown) {
    TestScene scene = BuildTestScene();
    Advance(3);
    BotController& bot = *scene.game->BotControllerList[0];
    // Taken once for both throws: the second ball flies at the same x, so the bot has to keep its
    // place after the first hit.
    const Vector3 target = bot.GetNode().Position();
    for (int throwNumber = 0; throwNumber < 2; ++throwNumber) {
        SnowBall& ball =
            *Platform::InstantiateAt(SnowBallTemplate(), {target.x, 1.1f, 2}, Platform::IdentityRotation());
        Platform::Ref<SnowBall> ref(&ball);
        ball.Throw(RigNumbers::kMaxForce, true, Platform::Vectors::Forward);
        Advance(1.5f);
        // Holds for both throws: the first ball is used up although the bot survives it.
        EXPECT_FALSE(ref) << "the snowball is spent on the bot";
    }
    EXPECT_TRUE(bot.IsDead());
    // A knocked-down bot's spine is left to the physics, so its body must no longer be kinematic.
    EXPECT_FALSE(bot._spine->IsKinematic());
}

TEST_F(SnowBallTest, AThrowThroughACoinCreditsItOnceAndStillHitsTheBotBehind) {
    TestScene scene = BuildTestScene();
    Advance(3);
    BotController& bot = *scene.game->BotControllerList[0];
    const Vector3 target = bot.GetNode().Position();
    // The coin sits at z 8 on the bot's own x, between the ball's start at z 3 and the bot, so one
    // straight throw has to pass through it.
    Platform::Ref<PickUp> coin(
        Platform::InstantiateAt(PickupTemplate(false), {target.x, 1, 8}, Platform::IdentityRotation()));
    Tick();
    SnowBall& ball =
        *Platform::InstantiateAt(SnowBallTemplate(), {target.x, 1.1f, 3}, Platform::IdentityRotation());
    ball.Throw(RigNumbers::kMaxForce, true, Platform::Vectors::Forward);
    // Long enough for the whole flight and for the coin's removal, which comes a second after it
    // is collected; the ball must therefore reach it within the first half second.
    Advance(1.5f);
    // Exactly one, although the collected coin stays in the scene for a while after the ball has
    // touched it.
    EXPECT_EQ(scene.store->Coins(), 1);
    EXPECT_FALSE(coin) << "collected, and removed a second later";
    EXPECT_EQ(bot.HitCounter(), 1);
}

TEST_F(SnowBallTest, AShortThrowLandsOnTheGroundAndIsRemovedWithoutEffect) {
    TestScene scene = BuildTestScene();
    Advance(3);
    SnowBall& ball = *Platform::InstantiateAt(SnowBallTemplate(), {0, 0.5f, 4}, Platform::IdentityRotation());
    Platform::Ref<SnowBall> ref(&ball);
    // Force 1 from a height of 0.5 brings the ball down long before the bots, where the other
    // flights use the full force.
    ball.Throw(1, true, Platform::Vectors::Forward);
    Advance(1.5f);
    EXPECT_FALSE(ref);
    for (const auto& bot : scene.game->BotControllerList) EXPECT_EQ(bot->HitCounter(), 0);
}

}  // namespace
}  // namespace GameTesting
