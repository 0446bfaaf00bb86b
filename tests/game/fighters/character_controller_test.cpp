// A player fighter: the charge, the aiming line, the throw, hits and death, the hole, the walk-in and
// the revival.
#include "game/fighters/character_controller.h"

#include <gtest/gtest.h>

#include "game/core/game_layers.h"
#include "game/fighters/bot_controller.h"
#include "game/fighters/snow_ball.h"
#include "game/obstacles/hole.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/storage/prefs.h"
#include "tests/game/support/game_fixture.h"
#include "tests/game/support/test_rigs.h"
#include "tests/game/support/test_scene.h"

namespace GameTesting {
namespace {

using namespace Game;
using Platform::Color;
using Platform::Vector3;

// The comparison covers the whole colour, so the alpha of 69 has to match as well as the hue.
constexpr Color kGreen{0, 255, 0, 69};
constexpr Color kRed{255, 0, 0, 69};

class CharacterControllerTest : public GameFixture {
protected:
    // Level 1 in play; its one fighter stands at `at`, and nobody else moves.
    CharacterController& PlayingFighter(TestScene& scene, Vector3 at = {3.5f, 0, 4}) {
        Advance(3);
        Click(*scene.hud.tapToStart);
        QuietAllBut(*scene.game, nullptr);
        CharacterController& fighter = *scene.game->CharacterControllerList[0];
        // Placed only after play has begun and everyone is quiet, so neither the walk-in nor a run
        // can carry the fighter off the spot. The frame that follows lets the rest of the scene
        // catch up with the move.
        fighter.GetNode().SetPosition(at);
        Tick();
        return fighter;
    }
    // Puts a fighter into the held state that the tests start from: it counts as touched, its
    // autonomous run is off and the charge is rising. The charge times in the tests are counted
    // from here.
    static void Grab(CharacterController& fighter) {
        fighter.PickUpAnimation(true);
        fighter.GetBotController()->ResetTweenBot();
        fighter.StartIncreasePowerBar();
    }
    static Color LineColor(CharacterController& fighter) {
        return fighter._aimingLine->material->GetColor(Platform::Material::kColor);
    }
    static Platform::Node* Thing(const char* tag, Vector3 at, bool trigger = false) {
        Platform::Node* node = Platform::CreateNode(tag);
        node->SetTag(tag);
        node->SetLayer(GameLayers::Obstacle);
        node->SetPosition(at);
        // The box is 0.4 deep, so its near face lies 0.2 in front of its centre. A thing placed at
        // z = 6 therefore stops a line at 5.8.
        node->AddComponent<Platform::BoxCollider>(Vector3(1, 1, 0.4f))->SetTrigger(trigger);
        return node;
    }
};

TEST_F(CharacterControllerTest, TheChargeRisesLinearlyToItsTopInOneAndAHalfSeconds) {
    TestScene scene = BuildTestScene();
    CharacterController& fighter = PlayingFighter(scene);
    Grab(fighter);
    EXPECT_TRUE(fighter.IsTouched());
    EXPECT_TRUE(fighter._powerBarGO->ActiveSelf());
    EXPECT_TRUE(fighter._auraParticle->IsPlaying());
    EXPECT_EQ(fighter._model->LocalScale().x, CharacterController::kHeldScale);
    EXPECT_FALSE(fighter.GetBotController()->IsBotActive());
    Advance(0.75f);
    // Half of the 1.5 s charge gives the force midway between base and top. The bar follows the
    // same fraction: its height runs from 0.5 to 2.16, so it should stand near 1.33.
    const float half = RigNumbers::kBaseForce + (RigNumbers::kMaxForce - RigNumbers::kBaseForce) * 0.5f;
    EXPECT_NEAR(fighter.Force(), half, 0.15f);
    EXPECT_NEAR(fighter._powerBar->LocalPosition().y, 0.5f + (2.16f - 0.5f) * 0.5f, 0.03f);
    // Brings the hold to 1.75 s, past the end of the charge. The exact comparisons show that force
    // and bar stop at their tops instead of running on.
    Advance(1.0f);
    EXPECT_EQ(fighter.Force(), RigNumbers::kMaxForce);
    EXPECT_FLOAT_EQ(fighter._powerBar->LocalPosition().y, 2.16f);
}

TEST_F(CharacterControllerTest, TheReleaseThrowsWithTheChargedForceAndTheFighterRunsAgainLater) {
    TestScene scene = BuildTestScene();
    CharacterController& fighter = PlayingFighter(scene);
    Grab(fighter);
    Advance(0.75f);
    // Taken while the ball is still in the hand, because after the release the ball has to be
    // followed without going through the fighter.
    Platform::Ref<SnowBall> ball(fighter.Ball());
    ASSERT_TRUE(ball);
    fighter.ThrowAnimation(false);
    // Kept in a local because the release frame sets the fighter's force back to its base, and the
    // flying ball must be compared with the charge it was thrown with.
    const float charged = fighter.Force();
    EXPECT_FALSE(fighter._aimingLine->Enabled());
    EXPECT_TRUE(fighter._powerBarGO->ActiveSelf()) << "the bar stays up until the release frame";
    Advance(0.1f);
    EXPECT_EQ(fighter.Force(), charged) << "the charge froze at the release";
    Advance(0.2f);  // past the release frame of the throw clip
    ASSERT_TRUE(ball && ball->IsThrown());
    EXPECT_TRUE(ball->ThrownByPlayer());
    // A force acting for one physics step of 0.02 s changes the speed by force * 0.02 / mass.
    EXPECT_NEAR(ball->Rb()->Velocity().z, charged * 0.02f / RigNumbers::kSnowBallMass, 0.5f);
    EXPECT_FALSE(fighter.IsTouched());
    EXPECT_FALSE(fighter._powerBarGO->ActiveSelf());
    EXPECT_EQ(fighter.Force(), RigNumbers::kBaseForce);
    EXPECT_EQ(fighter._model->LocalScale().x, 1.0f);
    EXPECT_TRUE(fighter.GetNode().GetComponent<Platform::RigidBody>()->IsKinematic());
    // The release came within the 0.3 s already advanced, so at 1.3 s after the throw began the
    // pause cannot be over yet. The next 0.3 s take it past its end wherever in that span the
    // release fell.
    Advance(1.0f);
    EXPECT_FALSE(fighter.GetBotController()->IsBotActive());
    Advance(0.3f);
    EXPECT_TRUE(fighter.GetBotController()->IsBotActive()) << "1.3 s after the release frame";
}

TEST_F(CharacterControllerTest, TheAimingLineGrowsFromTheFightersDepthAndStopsAtWhatItAimsAt) {
    TestScene scene = BuildTestScene();
    CharacterController& fighter = PlayingFighter(scene, {3.5f, 0, 2});
    scene.wallBehindBots->SetActive(false);  // nothing to stop at but what each case puts in the lane
    Grab(fighter);
    Tick();
    Platform::LineRenderer& line = *fighter._aimingLine;
    EXPECT_EQ(line.GetPosition(0), Vector3(3.5f, 0, 2));
    // The length begins at the fighter's own z and is then added to it, so from z = 2 the line
    // ends at 4. A second later the length is about 10 and the end lies at 12.
    EXPECT_NEAR(line.GetPosition(1).z, 2 + 2, 1e-3f) << "the line starts as long as the fighter's z";
    Advance(1.0f);
    EXPECT_NEAR(fighter.CurrentZ(), 2 + 8.0f, 0.2f) << "8 units a second";
    Advance(5);
    // The length grows by 8 units a second until a frame finds it at the top or beyond. It can
    // therefore overshoot by at most one frame's growth, which is what the margin allows.
    EXPECT_LT(fighter.CurrentZ(), RigNumbers::kMaxForce + 8 * Testing::kFrame + 1e-3f);
    EXPECT_GE(fighter.CurrentZ(), RigNumbers::kMaxForce);

    // A bot is told by a ring round the line's end as well as by green, for eyes that see no colour.
    Platform::LineRenderer& ring = *fighter._aimRing;
    const struct {
        const char* tag;
        bool trigger;
        Color color;
        bool stops;
    } cases[] = {{"Bot", false, kGreen, true},
                 {"Wall", false, kRed, true},
                 {"Destructible", false, kRed, true},
                 {"Hole", true, kRed, false},
                 {"Coin", true, kRed, false}};
    for (const auto& c : cases) {
        // The line has reached its full length by now, so a stop shows as an end pulled back to
        // 5.8. Holes and coins only tint it red, and its end stays at 2 plus the length.
        Platform::Node* thing = Thing(c.tag, {3.5f, 0.5f, 6});
        Tick(2);
        EXPECT_EQ(LineColor(fighter), c.color) << c.tag;
        EXPECT_NEAR(line.GetPosition(1).z, c.stops ? 5.8f : 2 + fighter.CurrentZ(), 0.05f) << c.tag;
        const bool onBot = std::string_view(c.tag) == "Bot";
        EXPECT_EQ(ring.Enabled(), onBot) << c.tag;
        if (onBot) {
            Vector3 centre(0.0f);
            // The last point is left out because it closes the ring on the first. Counting that
            // spot twice would pull the average towards it and away from the centre.
            for (int i = 0; i + 1 < ring.PositionCount(); ++i) centre += ring.GetPosition(i);
            centre /= static_cast<float>(ring.PositionCount() - 1);
            // The centre's height is dropped before comparing, so only its place on the ground has
            // to match the end of the line.
            EXPECT_NEAR(glm::distance(Vector3(centre.x, 0, centre.z), line.GetPosition(1)), 0.0f, 0.02f);
            EXPECT_NEAR(glm::distance(ring.GetPosition(0), centre), 0.6f, 0.02f) << "a ring round it";
        }
        Platform::DestroyImmediate(thing);
    }
    // Of several, the nearest matching hit along z wins, whatever lies behind it.
    Thing("Destructible", {3.5f, 0.5f, 9});
    // Created after the farther obstacle, so a search that simply took the first thing made would
    // pick the wrong one. The bot's near face is at 7 - 0.2 = 6.8.
    Thing("Bot", {3.5f, 0.5f, 7});
    Tick(2);
    EXPECT_EQ(LineColor(fighter), kGreen);
    EXPECT_NEAR(line.GetPosition(1).z, 6.8f, 0.05f);
    EXPECT_TRUE(ring.Enabled());
    // The throw takes the line and its ring away.
    fighter.ThrowAnimation(false);
    Tick();
    EXPECT_FALSE(ring.Enabled());
}

TEST_F(CharacterControllerTest, TheFirstHitStunsTheSecondKillsAndEitherEndsAHeldCharge) {
    TestScene scene = BuildTestScene();
    CharacterController& fighter = PlayingFighter(scene);
    Grab(fighter);
    Advance(0.5f);
    Platform::Ref<SnowBall> inHand(fighter.Ball());
    fighter.GetHit({0, 0, -1});
    Tick();
    EXPECT_FALSE(inHand);
    EXPECT_TRUE(fighter.HasStun());
    EXPECT_FALSE(fighter.IsTouched());
    EXPECT_FALSE(fighter.IsDead());
    EXPECT_FALSE(fighter._powerBarGO->ActiveSelf());
    EXPECT_EQ(fighter.Force(), RigNumbers::kBaseForce);
    EXPECT_EQ(fighter._model->LocalScale().x, 1.0f);
    EXPECT_TRUE(fighter._stars->IsPlaying());
    EXPECT_TRUE(fighter.GetAnimator()->IsInState("GetHit"));
    // Stops just short of the 1.5 s stun, and the next 0.1 s crosses its end. The 2.5 s stun of an
    // enemy bot would fail here.
    Advance(1.45f);
    EXPECT_TRUE(fighter.HasStun());
    Advance(0.1f);
    EXPECT_FALSE(fighter.HasStun()) << "1.5 s of stun";
    EXPECT_TRUE(fighter.GetBotController()->IsBotActive());

    // A slanted direction with three different components, so a push along a fixed axis or with a
    // part left out would not line up with it.
    const Vector3 push = Platform::SafeNormalize(Vector3(0.3f, 0.2f, -1));
    fighter.GetHit(push);
    EXPECT_TRUE(fighter.IsDead());
    EXPECT_TRUE(fighter.HasStun());
    EXPECT_EQ(scene.game->GetGameState(), GameState::GameOver) << "the level's one fighter fell";
    auto* collider = fighter.GetNode().GetComponent<Platform::Collider>();
    EXPECT_FALSE(collider->Enabled());
    EXPECT_TRUE(collider->IsTrigger());
    EXPECT_FALSE(fighter._shadow->ActiveSelf());
    EXPECT_FALSE(fighter.GetAnimator()->Enabled());
    // The push: an impulse of 200 along the direction, on the spine.
    const Vector3 spin = fighter._spine->Velocity();
    // The dot product of two unit vectors is 1 only when they point the same way, so this checks
    // direction alone, and the next line checks size. An impulse changes speed by impulse / mass
    // at once, which is why no time has to pass before the velocity is read.
    EXPECT_NEAR(glm::dot(Platform::SafeNormalize(spin), push), 1.0f, 0.02f);
    EXPECT_NEAR(glm::length(spin), CharacterController::kDeathPush / fighter._spine->Mass(), 0.5f);
}

TEST_F(CharacterControllerTest, AFighterDroppedOnAHoleAfterItsThrowFallsThroughTheGround) {
    TestScene scene = BuildTestScene();
    CharacterController& fighter = PlayingFighter(scene, {-2, 0, 5});
    Hole& hole = *Platform::InstantiateAt(HoleTemplate(), {-2, 0, 5}, Platform::IdentityRotation());
    Grab(fighter);
    fighter.ThrowAnimation(false);
    // The hole takes a fighter only in the gap between the release and the return to running 1.3 s
    // later. While held or running by itself the fighter is left alone, so the checks have to fall
    // inside that gap.
    Advance(0.25f);  // the release frame: now it is neither held nor autonomous
    ASSERT_FALSE(fighter.IsTouched());
    Advance(0.1f);
    EXPECT_TRUE(fighter.IsDead());
    EXPECT_TRUE(hole.IsDestructed());
    EXPECT_FALSE(hole._icesRb[0]->IsKinematic());
    // The bones change layer so that the rag doll no longer meets the ground. Left on their usual
    // layer they would come to rest on it, and the depth check below would fail.
    EXPECT_EQ(fighter._spine->GetNode().Layer(), GameLayers::IgnoreGround);
    Advance(1.0f);
    EXPECT_LT(fighter._spine->Position().y, -1.0f) << "the rag doll fell through the ground";
}

TEST_F(CharacterControllerTest, AnAutonomousFighterStandingOnAHoleStaysUp) {
    TestScene scene = BuildTestScene();
    Advance(3);
    Click(*scene.hud.tapToStart);
    // PlayingFighter is not used here because it quiets everyone, and this test needs a fighter
    // that still runs by itself. The hole is put wherever the fighter happens to be at that
    // moment.
    CharacterController& fighter = *scene.game->CharacterControllerList[0];
    Hole& hole =
        *Platform::InstantiateAt(HoleTemplate(), fighter.GetNode().Position(), Platform::IdentityRotation());
    Advance(0.5f);
    EXPECT_FALSE(fighter.IsDead());
    EXPECT_FALSE(hole.IsDestructed());
}

TEST_F(CharacterControllerTest, OnlyTheFirstArrivalOpensTapToStartAndALateOneLeavesPlayAndItsEndAlone) {
    Platform::Prefs::SetInt("LevelIndex", 1);  // two fighters
    TestScene scene = BuildTestScene();
    Tick();
    GameController& game = *scene.game;
    int entries = 0;
    // Counts entries into TapToStart by the panel being shown again after it was hidden.
    for (int frame = 0; frame < 240; ++frame) {
        Tick();
        if (scene.ui->_startPanel->ActiveSelf()) {
            ++entries;
            // Hidden again at once, so that a second arrival opening the panel would be counted as
            // a second entry. Left showing, it would be counted on every frame.
            scene.ui->_startPanel->SetActive(false);
        }
    }
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(game.GetGameState(), GameState::TapToStart);
    // Called directly, since the loop above has hidden the start panel.
    game.GamePlay();
    QuietAllBut(game, nullptr);
    game.CharacterControllerList[0]->MoveToStartPoint({0, 0, 5});
    Advance(1);
    EXPECT_EQ(game.GetGameState(), GameState::GamePlay) << "an arrival after the tap";
    EXPECT_FALSE(scene.ui->_startPanel->ActiveSelf());
    // Starting play counted the match once. An arrival that ran the start again could have counted
    // it twice.
    EXPECT_EQ(game.LevelCount(), 1);

    // With two fighters in this level, the game is over only when both have fallen.
    for (const auto& fighter : game.CharacterControllerList) fighter->Dead({0, 0, -1});
    ASSERT_EQ(game.GetGameState(), GameState::GameOver);
    game.CharacterControllerList[1]->MoveToStartPoint({1, 0, 5});
    Advance(1);
    EXPECT_EQ(game.GetGameState(), GameState::GameOver) << "an arrival after the end";
    EXPECT_FALSE(scene.ui->_startPanel->ActiveSelf());
}

TEST_F(CharacterControllerTest, RevivalPutsTheFighterBackNearItsStartWithItsColliderShadowAndLayer) {
    TestScene scene = BuildTestScene();
    CharacterController& fighter = PlayingFighter(scene);
    Grab(fighter);
    fighter.ThrowAnimation(false);
    Advance(0.3f);
    // Hands the hole's collider straight to the handler, so the fighter at (3.5, 0, 4) need not
    // stand on the hole at (3, 0, 3). The 0.3 s before it matter: by then the throw is released,
    // so the fighter is no longer held and has not begun to run again.
    fighter.OnTriggerStay(*Platform::InstantiateAt(HoleTemplate(), {3, 0, 3}, Platform::IdentityRotation())
                               ->GetNode()
                               .GetComponent<Platform::Collider>());
    ASSERT_TRUE(fighter.IsDead());
    Tick();
    fighter.ResetCharacter();
    Tick();
    EXPECT_EQ(fighter.RevivalPosition(), scene.levels->_startPointsForCharacters[0]->Position())
        << "the start point of its walk-in, not the spot it was spawned at";
    const Vector3 offset = fighter.GetNode().Position() - fighter.RevivalPosition();
    // The fighter may return a whole unit aside on x, on z, on both or on neither, so each axis is
    // checked by itself. From a start of (1, 0, 5), for example, (2, 0, 5) and (2, 0, 6) are both
    // fine.
    for (float step : {offset.x, offset.z}) EXPECT_TRUE(step == 0.0f || step == 1.0f) << step;
    EXPECT_EQ(offset.y, 0.0f);
    EXPECT_FALSE(fighter.IsDead());
    EXPECT_EQ(fighter.HitCounter(), 0);
    // Undoes the layer change made by the hole. Without it, the next death would send the rag doll
    // through the ground even where there is no hole.
    EXPECT_EQ(fighter._spine->GetNode().Layer(), GameLayers::Ragdoll);
    auto* collider = fighter.GetNode().GetComponent<Platform::Collider>();
    EXPECT_TRUE(collider->Enabled());
    EXPECT_FALSE(collider->IsTrigger());
    EXPECT_TRUE(fighter._shadow->ActiveSelf());
    EXPECT_TRUE(fighter.GetAnimator()->Enabled());
    // The bones must be kinematic again, or physics would go on pulling at them while the animator
    // poses them.
    EXPECT_TRUE(fighter._spine->IsKinematic());
    EXPECT_TRUE(fighter.GetBotController()->IsBotActive());
    EXPECT_TRUE(fighter.GetBotController()->IsRunning());
}

}  // namespace
}  // namespace GameTesting
