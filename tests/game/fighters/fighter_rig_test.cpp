// Fighter rigs as the game's components find them: every skin and bot wired the same way, the rag
// doll falling in one piece and standing up again when the animator comes back, and a steady frame
// of animated rigs allocating nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/game_layers.h"
#include "game/fighters/bot_fighter_look.h"
#include "game/fighters/fighter_skeleton.h"
#include "game/fighters/player_fighter_look.h"
#include "game/match/environment_look.h"
#include "game/obstacles/hole_look.h"
#include "game/obstacles/obstacle_looks.h"
#include "game/obstacles/pickup_looks.h"
#include "game/skins/skin_catalogue.h"
#include "platform/animation/animator.h"
#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "support/allocation_counter.h"
#include "tests/game/support/look_stage.h"

using namespace Platform;
using namespace Game;

namespace {

using FighterRigTest = Testing::LookStage;

// What every rig must hold for the game's components to find their parts.
void ExpectWiring(const FighterRig& rig, const char* tag) {
    Node& root = *rig.root;
    EXPECT_EQ(root.Tag(), tag);
    EXPECT_EQ(root.Layer(), GameLayers::Fighter);
    // An ASSERT that fails in here ends only this helper, not the test that called it: googletest
    // returns from the current function, and the caller goes on to its own checks with the same
    // rig.
    ASSERT_NE(rig.mainBody, nullptr);
    EXPECT_EQ(&rig.mainBody->GetNode(), &root);
    EXPECT_TRUE(rig.mainBody->IsKinematic());
    EXPECT_TRUE(rig.mainBody->FreezeRotation());
    // Pointer equality also pins that a component found on the root is the very one the rig struct
    // names, so code holding the struct and code asking the node work on the same collider and
    // animator.
    EXPECT_EQ(root.GetComponent<Collider>(), rig.mainCollider) << "the main collider is the root's own";
    EXPECT_EQ(root.GetComponent<Animator>(), rig.animator);
    ASSERT_EQ(rig.model->Parent(), &root);
    std::vector<RigidBody*> below;
    rig.model->GetComponentsInChildren(below, true);
    // The doll list is copied before it is sorted, so the rig keeps its own order. Sorting both by
    // address makes the comparison one of contents: a body missing from the list, an extra one
    // under the model or a doubled entry all make the vectors differ.
    std::vector<RigidBody*> doll = rig.ragdollBodies;
    std::sort(below.begin(), below.end());
    std::sort(doll.begin(), doll.end());
    EXPECT_EQ(below, doll) << "the only bodies under the model are the rag doll's";
    ASSERT_EQ(rig.ragdollBodies.size(), 11u);
    for (RigidBody* rb : rig.ragdollBodies) {
        EXPECT_TRUE(rb->IsKinematic());
        EXPECT_EQ(rb->GetNode().Layer(), GameLayers::Ragdoll);
    }
    EXPECT_EQ(&rig.spine->GetNode(), root.Find("Model/Pelvis/Spine"));
    EXPECT_TRUE(rig.snowBallSpawner->IsChildOf(*root.Find("Model/Pelvis/Spine/UpperArm.R")));
    EXPECT_EQ(rig.throwSpawner->Parent(), &root);
    // The spawner hangs from the root, not from an animated bone, so its local height is also its
    // height above the fighter's feet and the running pose does not move it.
    EXPECT_GT(rig.throwSpawner->LocalPosition().y, 0.8f);
    ASSERT_NE(rig.stars, nullptr);
    EXPECT_FALSE(rig.stars->IsPlaying());
    EXPECT_EQ(rig.shadow->Parent(), &root);
}

size_t MeshesBelow(const Node& node) {
    std::vector<MeshRenderer*> meshes;
    node.GetComponentsInChildren(meshes, true);
    return meshes.size();
}

TEST_F(FighterRigTest, EverySkinAndEveryBotIsWiredTheSameWay) {
    // The yardstick for the accessory check: the number of meshes at the head of a rig built with
    // no accessory. Every skin that has one must show strictly more.
    size_t headPartsWithoutAccessory = 0;
    {
        // A copy of the first catalogue entry, so clearing its accessory leaves the catalogue as
        // it was for the loop below.
        SkinLook plain = SkinLooks()[0];
        plain.accessory = Accessory::None;
        const PlayerFighterLook look = BuildPlayerFighterLook(*Root("Plain", {0, 0, 2}), plain);
        headPartsWithoutAccessory = MeshesBelow(*look.body.head);
    }
    for (size_t i = 0; i < SkinLooks().size(); ++i) {
        const SkinLook& skin = SkinLooks()[i];
        SCOPED_TRACE(skin.name);
        const PlayerFighterLook look = BuildPlayerFighterLook(*Root("Fighter", {0, 0, 3}), skin);
        ExpectWiring(look, "Player");
        EXPECT_EQ(look.grabCollider->GetNode().Layer(), GameLayers::Body);
        EXPECT_EQ(look.grabCollider->GetNode().Parent(), look.root);
        // The power bar as the game moves it: a direct child at the root's origin, its marker inside.
        EXPECT_EQ(look.powerBarGO->Parent(), look.root);
        EXPECT_EQ(look.powerBarGO->LocalPosition(), Vector3(0.0f));
        EXPECT_EQ(look.powerBarGO->LocalScale(), Vector3(1.0f));
        EXPECT_EQ(look.powerBar->Parent(), look.powerBarGO);
        EXPECT_FLOAT_EQ(look.powerBar->LocalPosition().y, kPowerBarRestY);
        EXPECT_FALSE(look.powerBarGO->ActiveSelf());
        EXPECT_FALSE(look.canvas->ActiveSelf());
        EXPECT_EQ(look.aimingLine->PositionCount(), 2);
        EXPECT_TRUE(look.aimingLine->useWorldSpace);
        EXPECT_FALSE(look.auraParticle->IsPlaying());
        // Both directions count: a legendary skin without sparkles fails, and so does a plain skin
        // that has them.
        EXPECT_EQ(look.sparkles != nullptr, skin.legendary);
        if (skin.accessory != Accessory::None) {
            EXPECT_GT(MeshesBelow(*look.body.head), headPartsWithoutAccessory)
                << "the accessory adds its parts";
        }
        // Each rig goes before the next one is built, since all of them are placed at the same
        // spot under the same name.
        DestroyImmediate(look.root);
    }
    for (const BotStyle& style : BotStyles()) {
        SCOPED_TRACE(style.name);
        const BotFighterLook look = BuildBotFighterLook(*Root("Bot", {0, 0, 14}), style);
        ExpectWiring(look, "Bot");
        // The bot's root stands at z 14 and the fighters are built at small z, so a spawner facing
        // the player must lie below 14.
        EXPECT_LT(look.throwSpawner->Position().z, 14.0f) << "a bot throws towards the player";
        EXPECT_FALSE(look.healthCounterParent->ActiveSelf());
        EXPECT_EQ(look.healthCounter->Text(), "0/3");
        EXPECT_TRUE(look.healthCounter->GetNode().IsChildOf(*look.healthCounterParent));
        DestroyImmediate(look.root);
    }
    Tick(3);
    // Every track of every clip found its bone.
    EXPECT_FALSE(log().Contains(LogLevel::Warning, "finds no node"));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

// Each bone's distance to its parent bone.
std::vector<float> Links(const FighterRig& rig) {
    // The lengths follow the order of ragdollBodies, so two calls on one rig can be compared entry
    // by entry. A body whose parent node carries no body adds no length, which leaves out the top
    // of the doll.
    std::vector<float> links;
    for (RigidBody* rb : rig.ragdollBodies)
        if (rb->GetNode().Parent() && rb->GetNode().Parent()->GetComponent<RigidBody>())
            links.push_back(Distance(rb->GetNode().Position(), rb->GetNode().Parent()->Position()));
    return links;
}

TEST_F(FighterRigTest, TheRagDollFallsInOnePieceAndTheAnimatorStandsItUpAgain) {
    BuildField(LevelSetting::Snow, false);
    for (bool bot : {false, true}) {
        SCOPED_TRACE(bot ? "bot" : "player fighter");
        Node* root = Root("Fighter", {0, 0, bot ? 12.0f : 4.0f});
        // The two looks are different types, and both branches of the conditional must give the
        // same one, so each is cut down to the FighterRig part they share. That part is all this
        // test needs.
        FighterRig rig = bot ? static_cast<FighterRig>(BuildBotFighterLook(*root, BotStyles()[1]))
                             : static_cast<FighterRig>(BuildPlayerFighterLook(*root, SkinLooks()[3]));
        rig.animator->SetTrigger("Idle");
        // The idle pose gets 0.6 seconds to settle, so the head height and the link lengths kept
        // below come from an animated stance and not from the pose the rig was built in.
        Advance(0.6f);
        const float standingHead = root->Find("Model/Pelvis/Spine/Head")->Position().y;
        const std::vector<float> rest = Links(rig);
        const size_t joints = engine().GetSystem<PhysicsWorld>()->JointCount();

        // Down, as the game does it: animator off, bodies dynamic, main collider off, a push on the spine.
        rig.animator->SetEnabled(false);
        for (RigidBody* rb : rig.ragdollBodies) rb->SetKinematic(false);
        rig.mainCollider->SetEnabled(false);
        // For the bot the impulse is (0, 20, 200), for the player fighter (0, 20, -200): each is
        // thrown back from the side its opponent stands on, with a slight lift.
        rig.spine->AddForce(Vector3(0, 0.1f, bot ? 1.0f : -1.0f) * 200.0f, ForceMode::Impulse);
        Advance(2.0f);
        Node* pelvis = root->Find("Model/Pelvis");
        EXPECT_GT(Distance(pelvis->Position(), root->Position() + Vector3(0, 0.5f, 0)), 0.8f)
            << "pushed away";
        EXPECT_LT(root->Find("Model/Pelvis/Spine/Head")->Position().y, 0.5f) << "lying down";
        const std::vector<float> fallen = Links(rig);
        ASSERT_EQ(fallen.size(), rest.size());
        // A joint that gave way would let a bone drift from its parent, and its link would grow
        // past the 0.05 allowed. The size check above keeps the index valid in both vectors.
        for (size_t i = 0; i < rest.size(); ++i) EXPECT_NEAR(fallen[i], rest[i], 0.05f) << "link " << i;
        for (RigidBody* rb : rig.ragdollBodies)
            EXPECT_GT(rb->GetNode().Position().y, -0.1f) << rb->GetNode().Name();

        // Revival: kinematic again, the animator back on, the run cycle's trigger.
        for (RigidBody* rb : rig.ragdollBodies) rb->SetKinematic(true);
        rig.mainCollider->SetEnabled(true);
        rig.animator->SetEnabled(true);
        rig.animator->SetTrigger("Run");
        Advance(0.5f);
        EXPECT_EQ(rig.animator->CurrentStateName(), "Running");
        EXPECT_NEAR(pelvis->LocalPosition().x, 0, 0.01f);
        // The pelvis is checked apart from the other bones because its height may differ from rest
        // by 0.08 in the run cycle, where the rest of the skeleton gets 0.0001.
        EXPECT_NEAR(pelvis->LocalPosition().y, FighterSkeleton::RestPosition(FighterSkeleton::Pelvis).y,
                    0.08f);
        // The loop starts at 1, past the pelvis. The fall moved the bones in the world, so coming
        // back means that each local offset is restored too; turning the bones alone would leave
        // them where the doll had dropped them.
        for (int b = 1; b < FighterSkeleton::BoneCount; ++b) {
            const auto bone = static_cast<FighterSkeleton::Bone>(b);
            const Node* node = root->Find(std::string(FighterSkeleton::Path(bone)));
            EXPECT_LT(Distance(node->LocalPosition(), FighterSkeleton::RestPosition(bone)), 1e-4f)
                << node->Name();
        }
        EXPECT_NEAR(root->Find("Model/Pelvis/Spine/Head")->Position().y, standingHead, 0.15f)
            << "standing again";
        // The joint count equals the one taken before the fall, so going down and getting up
        // neither adds joints nor loses any.
        EXPECT_EQ(engine().GetSystem<PhysicsWorld>()->JointCount(), joints);
        DestroyImmediate(root);
    }
}

TEST_F(FighterRigTest, ASteadyFrameOfAnimatedRigsOnAFieldAllocatesNothing) {
    BuildField(LevelSetting::Snow, true);
    ReferenceCamera();
    std::vector<FighterRig> rigs;
    // Each pass appends a fighter and then a bot at x -2, 0 and 2, so the even entries of rigs are
    // fighters and the odd ones bots: rigs[2] is the second fighter, rigs[3] the second bot. The
    // skins are entries 13 to 15.
    for (int i = 0; i < 3; ++i) {
        PlayerFighterLook f =
            BuildPlayerFighterLook(*Root("Fighter", {-2.0f + 2.0f * static_cast<float>(i), 0, 3}),
                                   SkinLooks()[static_cast<size_t>(13 + i)]);
        rigs.push_back(f);
        if (i == 0) f.auraParticle->Play();
        BotFighterLook b = BuildBotFighterLook(*Root("Bot", {-2.0f + 2.0f * static_cast<float>(i), 0, 14}),
                                               BotStyles()[static_cast<size_t>(i)]);
        rigs.push_back(b);
    }
    BuildSnowmanLook(*Root("Snowman", {-2, 0, 7}), LevelSetting::Snow);
    BuildSnowWallLook(*Root("Wall", {2, 0, 11}, 180), LevelSetting::Snow);
    BuildHoleLook(*Root("Hole", {0, 0, 5}));
    BuildCoinLook(*Root("Coin", {1, 1, 9}));
    BuildKeyLook(*Root("Key", {-1, 1, 9}));
    // Running, dancing and dazed, with stars.
    rigs[1].animator->SetInteger("DancingType", 1);
    // The type is set before the trigger, so the choice of dance is in place when the transition
    // is taken. The last check of the test expects this rig in "Spin".
    rigs[1].animator->SetTrigger("Dancing");
    rigs[2].animator->SetTrigger("GetHit");
    rigs[2].stars->Play();
    rigs[3].animator->SetTrigger("PickUp");
    Tick(180);  // warm up: every state entered, every pool at its size

    size_t allocations = 0;
    {
        // Only the ticks run while the counter lives. The count is copied out and checked after
        // the block, so whatever the test macros allocate is not counted.
        Testing::AllocationCounter counter;
        Tick(120);
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // After 300 ticks the bot must still be dancing, which shows that the counted frames had a rig
    // in motion and not one that had come to rest.
    EXPECT_EQ(rigs[1].animator->CurrentStateName(), "Spin");
}

}  // namespace
