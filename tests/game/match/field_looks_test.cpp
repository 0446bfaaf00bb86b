// The field's looks under real physics: the hole's ice falls through the ground, a snowball-sized
// trigger reaches coins and keys and meets a snowman's main collider before its balls, a wall's
// pieces stand still until pushed; and the one-shot effects and the hit flash clean up after
// themselves; a setting's baked scenery is shared by the copies that live at once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/art/effects.h"
#include "game/art/look_parts.h"
#include "game/core/game_layers.h"
#include "game/fighters/juice.h"
#include "game/fighters/player_fighter_look.h"
#include "game/fighters/snowball_look.h"
#include "game/match/environment_look.h"
#include "game/obstacles/hole_look.h"
#include "game/obstacles/obstacle_looks.h"
#include "game/obstacles/pickup_looks.h"
#include "game/skins/skin_catalogue.h"
#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/mesh_kit.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/static_bake.h"
#include "tests/game/support/look_stage.h"

using namespace Platform;
using namespace Game;

namespace {

// Every trigger entry its node receives: which collider, in which physics step.
class EntryLog : public Component {
public:
    struct Entry {
        const Collider* other;
        int step;
    };
    std::vector<Entry> entries;
    // Counts the fixed updates this node has had, so entries of one log can be put in order. It is
    // a count since the component was added, not a time.
    int step = 0;
    void FixedUpdate() override { ++step; }
    // The collider's address is kept for comparison and is not followed later, so an entry may
    // outlive the collider it names.
    void OnTriggerEnter(Collider& other) override { entries.push_back({&other, step}); }
    // Entries are in order of arrival, so the first match is the earliest contact. The result is
    // -1 when the two never met, and callers have to check for that before they compare steps.
    int FirstStepWith(const Collider* collider) const {
        for (const Entry& e : entries)
            if (e.other == collider) return e.step;
        return -1;
    }
};

class FieldLooksTest : public Testing::LookStage {
protected:
    // A snowball as the game makes one: the look, a body without gravity, a trigger of its size.
    Node* ThrownBall(const Vector3& from, const Vector3& velocity) {
        Node* root = Root("SnowBall", from);
        const SnowBallLook look = BuildSnowBallLook(*root);
        auto* body = root->AddComponent<RigidBody>();
        body->SetMass(0.2f);
        // Without gravity the ball keeps its height and its lane, so a test can work out where it
        // is: at 15 units a second it moves 0.3 in one step of 0.02 s.
        body->SetUseGravity(false);
        body->SetVelocity(velocity);
        // The radius comes from the look that was just built, so the trigger follows the ball's
        // drawn size. Being a trigger, it reports contacts without being stopped by them.
        root->AddComponent<SphereCollider>(look.radius)->SetTrigger(true);
        return root;
    }
    void Steps(int count) {
        // Each tick advances the engine by 0.02 s, the step length the sums in these tests use, so
        // 50 steps are one second.
        for (int i = 0; i < count; ++i) engine().Tick(0.02f);
    }
};

TEST_F(FieldLooksTest, TheHolesIceStaysUntilOpenedThenFallsThroughTheGround) {
    BuildField(LevelSetting::Snow, false);
    const HoleLook hole = BuildHoleLook(*Root("Hole", {0, 0, 4}));
    EXPECT_EQ(hole.root->Tag(), "Hole");
    EXPECT_TRUE(hole.trigger->IsTrigger());
    ASSERT_FALSE(hole.icesRb.empty());
    // Something solid on the same ground, to show the ground holds what is not on "IgnoreGround".
    Node* crate = Root("Crate", {2, 1, 4});
    crate->SetLayer(GameLayers::Obstacle);
    crate->AddComponent<RigidBody>()->SetMass(2);
    crate->AddComponent<BoxCollider>(Vector3(0.4f));

    // A full second passes with the hole still covered. Ice that was already free to fall would
    // have dropped well out of the tolerance by then.
    Steps(50);
    for (RigidBody* ice : hole.icesRb) EXPECT_NEAR(ice->GetNode().Position().y, 0.04f, 0.02f) << "covered";
    // Opened as the hole opens it: dynamic, and in the world from now on.
    for (RigidBody* ice : hole.icesRb) {
        // Both changes are needed to match an opened hole: a kinematic body ignores gravity, and
        // one that detects no collisions would fall whatever layer it is on, which would prove
        // nothing about the ground.
        ice->SetKinematic(false);
        ice->SetDetectCollisions(true);
    }
    Steps(100);
    for (RigidBody* ice : hole.icesRb)
        EXPECT_LT(ice->GetNode().Position().y, -1.0f) << "fallen into the dark";
    // The crate has an edge of 0.4, so at rest on ground at height 0 its centre is at 0.2. It
    // started at y = 1 and has had 150 steps to land.
    EXPECT_NEAR(crate->Position().y, 0.2f, 0.05f) << "the ground itself is solid";
}

TEST_F(FieldLooksTest, ASnowballSizedTriggerReachesCoinsAndKeysInEveryLane) {
    struct Lane {
        float x, y;
    };
    // Each lane is the line the ball flies along z, around a pickup centred on x = 0, y = 1. The
    // last one passes about 0.46 from that centre, since 0.3 and 0.35 are the two sides of the
    // triangle.
    const Lane lanes[] = {{0, 1.0f}, {0.4f, 1.0f}, {0, 0.65f}, {-0.3f, 1.35f}};
    for (bool key : {false, true}) {
        for (const Lane& lane : lanes) {
            SCOPED_TRACE(std::string(key ? "key" : "coin") + " lane " + std::to_string(lane.x) + "," +
                         std::to_string(lane.y));
            Node* root = Root("PickUp", {0, 1, 5});
            const PickUpLook pickup = key ? BuildKeyLook(*root) : BuildCoinLook(*root);
            EXPECT_EQ(root->Tag(), key ? "Key" : "Coin");
            EXPECT_EQ(pickup.model, root->Child(0)) << "the model is the first child";
            auto* pickupLog = root->AddComponent<EntryLog>();
            Node* ball = ThrownBall({lane.x, lane.y, 2}, {0, 0, 15});
            auto* ballLog = ball->AddComponent<EntryLog>();
            // 25 steps are 0.5 s, so a ball at speed 15 goes from z = 2 to about 9.5 and passes
            // the pickup at z = 5 on the way. Ending beyond 8 shows that the contact did not hold
            // it back.
            Steps(25);
            EXPECT_GE(ballLog->FirstStepWith(pickup.collider), 0) << "the snowball is told";
            // The whole list is counted, not just entries with the ball, so a second collider on
            // the snowball or a repeated entry would fail here too.
            EXPECT_EQ(pickupLog->entries.size(), 1u) << "the pickup is told once";
            EXPECT_GT(ball->Position().z, 8.0f) << "and the snowball flies on";
            // Both go at once, because a pickup or ball left over would add entries to the next
            // lane's logs.
            DestroyImmediate(root);
            DestroyImmediate(ball);
        }
    }
}

TEST_F(FieldLooksTest, ASnowballMeetsTheSnowmansMainColliderBeforeAnyOfItsBalls) {
    // As fast as a snowball may fly: one physics step covers the whole margin.
    const float speed = kSnowmanColliderMargin / 0.02f - 0.5f;
    // Taking 0.5 off the speed makes a step 0.01 shorter than the margin. With a margin of 0.3,
    // for example, the speed would be 14.5 and a step 0.29, so a ball outside the main collider
    // cannot cross the whole margin in one step.
    for (float yaw : {0.0f, 180.0f}) {
        for (float direction : {1.0f, -1.0f}) {
            for (float x : {0.0f, 0.3f, 0.45f}) {
                for (float y : {0.3f, 1.0f, 1.55f}) {
                    // Where the ball is when a step ends decides what it touches first: try the
                    // whole of one step's flight.
                    for (float phase : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f}) {
                        SCOPED_TRACE("yaw " + std::to_string(yaw) + " dir " + std::to_string(direction) +
                                     " x " + std::to_string(x) + " y " + std::to_string(y) + " phase " +
                                     std::to_string(phase));
                        const SnowmanLook man =
                            BuildSnowmanLook(*Root("Snowman", {0, 0, 8}, yaw), LevelSetting::Snow);
                        // The ball starts at least 4 units before the snowman on the side it comes
                        // from: z = 4 when it flies forward, z = 12 when it flies back. The phase
                        // moves the start further away by that share of one step, which shifts
                        // where the steps end around the collider.
                        const float start = 8 - (4 + phase * speed * 0.02f) * direction;
                        Node* ball = ThrownBall({x, y, start}, {0, 0, speed * direction});
                        auto* log = ball->AddComponent<EntryLog>();
                        Steps(40);
                        const int main = log->FirstStepWith(man.mainCollider);
                        // This has to hold before the comparison below: with main at -1 any step
                        // of a part would count as later and the test would pass without a
                        // contact.
                        ASSERT_GE(main, 0) << "the snowman is in the lane";
                        for (const SnowmanBall* part : {&man.bottom, &man.middle, &man.top}) {
                            const int step = log->FirstStepWith(part->collider);
                            // A lane need not touch all three balls, and a part that was never met
                            // has no order to check.
                            if (step >= 0) {
                                // Strictly later, as a part met in the same step as the main
                                // collider would leave the result to the order of callbacks within
                                // that step.
                                EXPECT_GT(step, main) << part->node->Name() << " before the snowman";
                            }
                        }
                        DestroyImmediate(man.root);
                        DestroyImmediate(ball);
                    }
                }
            }
        }
    }
}

TEST_F(FieldLooksTest, AWallsPiecesStandStillWhenFreedAndFlyWhenPushed) {
    BuildField(LevelSetting::Snow, false);
    // The numbers 0 to 4 are cast straight to LevelSetting, so this bound has to be kept in line
    // with the enum by hand.
    for (int s = 0; s < 5; ++s) {
        for (bool push : {false, true}) {
            SCOPED_TRACE("setting " + std::to_string(s) + (push ? " pushed" : " freed"));
            const SnowWallLook wall =
                BuildSnowWallLook(*Root("Wall", {0, 0, 6}), static_cast<LevelSetting>(s));
            EXPECT_EQ(wall.root->Tag(), "Destructible");
            EXPECT_EQ(&wall.mainCollider->GetNode(), wall.root);
            // The wall stands for a few steps while its pieces are still kinematic, and the
            // positions taken after that are what later movement is measured from.
            Steps(5);
            std::vector<Vector3> before;
            for (RigidBody* piece : wall.pieces) {
                EXPECT_TRUE(piece->IsKinematic());
                EXPECT_NE(piece->GetNode().Tag(), "Destructible") << "a snowball flies past the pieces";
                before.push_back(piece->GetNode().Position());
            }
            // The main collider goes off before the pieces turn dynamic. A solid one left on would
            // overlap them and push them about, and the freed case could not tell that from pieces
            // pushing each other.
            wall.mainCollider->SetEnabled(false);
            for (RigidBody* piece : wall.pieces) {
                piece->SetKinematic(false);
                // A force given once acts for one physics step, so the speed it adds is force x
                // 0.02 / mass: 100 on a mass of 1 adds 2 units a second. Calling this before the
                // body is dynamic would have no effect, hence the order.
                if (push) piece->AddForce(Vector3(0, 0, 1) * wall.suggestedForce, ForceMode::Force);
            }
            Steps(50);
            for (size_t i = 0; i < wall.pieces.size(); ++i) {
                // The positions were stored in the order of wall.pieces, so the same index gives
                // the same piece before and after.
                const Vector3 moved = wall.pieces[i]->GetNode().Position() - before[i];
                if (push) {
                    EXPECT_GT(moved.z, 1.0f) << "piece " << i << " flies off along the push";
                } else {
                    // The length covers all directions, so a piece that sinks or tips fails as
                    // well as one that slides. The pushed case looks at z alone.
                    EXPECT_LT(glm::length(moved), 0.03f) << "piece " << i << " was pushed by its neighbours";
                }
            }
            DestroyImmediate(wall.root);
        }
    }
}

TEST_F(FieldLooksTest, BakedSceneryKeepsEveryTriangleInPlaceWithOneMeshPerMaterial) {
    // The root is itself moved and turned, so a bake that mixes up world space and the root's
    // space would put the vertices in the wrong place.
    Node* root = Root("Scenery", {2, 0, 3}, 90);
    Paint paint;
    Node* prop = AddPivot(*root, "Prop", {1, 0, 0}, {0, 30, 0});
    // The hard case for the bake: a stretched, tilted part under a turned pivot under a turned
    // root. It asks for the same grey as "Other" from the same Paint, and the count of two meshes
    // below relies on those two parts sharing one material.
    Node* rock = AddPart(*prop, "Rock", Platform::MeshKit::Stone(3, 0.4f), paint.Lit({0.5f, 0.5f, 0.5f, 1}),
                         {0, 0.5f, 0}, {1, 2, 1}, {10, 0, 0});
    AddPart(*root, "Other", Platform::MeshKit::Cube(), paint.Lit({0.5f, 0.5f, 0.5f, 1}), {-1, 0, 0},
            Vector3(0.5f));
    AddPart(*root, "Snow", Platform::MeshKit::Ball(), paint.Lit({1, 1, 1, 1}), {0, 1, 0}, Vector3(0.3f));
    Node* keep = AddPivot(*root, "Weather", {0, 5, 0});
    // The corner is worked out in world space before the bake, since the bake removes "Prop" and
    // the rock under it. The rock pointer must not be used after that.
    const Vector3 corner =
        rock->TransformPoint(rock->GetComponent<MeshRenderer>()->mesh->Vertices()[7].position);
    // The expected total comes from meshes made again with the same arguments, so it does not
    // depend on nodes that the bake removes.
    const int triangles = Platform::MeshKit::Stone(3, 0.4f)->TriangleCount() +
                          Platform::MeshKit::Cube()->TriangleCount() +
                          Platform::MeshKit::Ball()->TriangleCount();

    Platform::BakeStatic(*root);
    std::vector<MeshRenderer*> meshes;
    root->GetComponentsInChildren(meshes, true);
    ASSERT_EQ(meshes.size(), 2u) << "one per material";
    int bakedTriangles = 0;
    bool cornerFound = false;
    for (MeshRenderer* m : meshes) {
        bakedTriangles += m->mesh->TriangleCount();
        // All vertices are searched, because the test expects nothing of their order after the
        // merge. The small tolerance allows for rounding in the two different chains of
        // transforms.
        for (const MeshVertex& v : m->mesh->Vertices())
            cornerFound |= Distance(m->GetNode().TransformPoint(v.position), corner) < 1e-4f;
    }
    EXPECT_EQ(bakedTriangles, triangles);
    EXPECT_TRUE(cornerFound) << "the rock's corner is where it was";
    EXPECT_EQ(root->Find("Prop"), nullptr);
    EXPECT_EQ(root->Find("Weather"), keep) << "a node without a mesh stays";
}

// The baked meshes of every setting's scenery, in order, with their materials.
std::vector<MeshRenderer*> BakedParts(Node& root) {
    // Scenery comes before foreground and a path that is not there adds nothing, so the lists of
    // two copies of one setting can be compared index by index.
    std::vector<MeshRenderer*> parts, band;
    for (const char* path : {"Scenery/Baked", "Foreground/Baked"}) {
        band.clear();
        if (Node* baked = root.Find(path)) baked->GetComponentsInChildren(band, true);
        parts.insert(parts.end(), band.begin(), band.end());
    }
    return parts;
}

TEST_F(FieldLooksTest, ASettingsSceneryBuiltWhileAnotherCopyLivesSharesItsMeshesAndKeepsItsOwnMaterials) {
    for (LevelSetting setting : {LevelSetting::Snow, LevelSetting::SharpRocks, LevelSetting::Crystals,
                                 LevelSetting::StoneHenge, LevelSetting::RoundRocks}) {
        SCOPED_TRACE(static_cast<int>(setting));
        Node* first = Root("First", {0, 0, 0});
        BuildEnvironmentLook(*first, setting);
        Node* second = Root("Second", {0, 0, 0});
        BuildEnvironmentLook(*second, setting);
        const std::vector<MeshRenderer*> a = BakedParts(*first), b = BakedParts(*second);
        ASSERT_FALSE(a.empty());
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            // This compares the pointers, not the contents: equal triangles in two separate meshes
            // would fail. The materials are the other way round, separate objects with equal
            // colours.
            EXPECT_EQ(a[i]->mesh, b[i]->mesh) << "part " << i << " is baked again";
            EXPECT_NE(a[i]->material, b[i]->material) << "a tint on one copy would show on the other";
            EXPECT_EQ(a[i]->material->MainColor(), b[i]->material->MainColor());
        }
        // Once no copy lives, the next bakes afresh, to the same triangles.
        std::vector<std::vector<MeshVertex>> vertices;
        // The vertices are copied by value because the meshes are about to be freed. Once the
        // copies are destroyed, the pointers in a and b must not be followed.
        for (MeshRenderer* part : a) vertices.push_back(part->mesh->Vertices());
        // A weak pointer watches the mesh without keeping it alive. A shared pointer held here, or
        // a strong reference in whatever shares the meshes, would stop it from expiring.
        const std::weak_ptr<Mesh> gone = a.front()->mesh;
        DestroyImmediate(first);
        DestroyImmediate(second);
        EXPECT_TRUE(gone.expired()) << "the shared meshes outlive every copy";
        Node* third = Root("Third", {0, 0, 0});
        BuildEnvironmentLook(*third, setting);
        const std::vector<MeshRenderer*> c = BakedParts(*third);
        ASSERT_EQ(c.size(), vertices.size());
        for (size_t i = 0; i < c.size(); ++i) {
            const std::vector<MeshVertex>& now = c[i]->mesh->Vertices();
            ASSERT_EQ(now.size(), vertices[i].size());
            for (size_t v = 0; v < now.size(); ++v) {
                // Exact equality, with no tolerance, asks the bake to give the same numbers in the
                // same order each time. ASSERT stops at the first difference, which keeps a bad
                // bake from printing thousands of lines.
                ASSERT_EQ(now[v].position, vertices[i][v].position) << "part " << i << " vertex " << v;
                ASSERT_EQ(now[v].normal, vertices[i][v].normal) << "part " << i << " vertex " << v;
            }
        }
        DestroyImmediate(third);
    }
}

TEST_F(FieldLooksTest, OneShotEffectsRemoveThemselvesOnceTheirParticlesAreGone) {
    using Spawn = ParticleSystem* (*)(const Vector3&);
    // All four fit one function type that takes just a position. The two effects that also need a
    // colour are wrapped in lambdas, which must capture nothing to convert to a plain function
    // pointer.
    const std::pair<const char*, Spawn> spawns[] = {
        {"snow puff", Effects::SpawnSnowPuff},
        {"wall break",
         [](const Vector3& at) {
             return Effects::SpawnWallBreak(at, {1, 1, 1, 1});
         }},
        {"ice shards", Effects::SpawnIceShards},
        {"sparkles",
         [](const Vector3& at) {
             return Effects::SpawnSparkles(at, {1, 0.9f, 0.4f, 1});
         }},
    };
    for (const auto& [name, spawn] : spawns) {
        SCOPED_TRACE(name);
        ParticleSystem* ps = spawn({0, 0.2f, 5});
        // The Ref turns false when its node is destroyed, so it can still be asked at the end,
        // when ps no longer points to anything.
        const Ref<Node> node(&ps->GetNode());
        Tick(2);
        EXPECT_TRUE(ps->IsAlive()) << "it plays at once";
        // A particle born at the very end of the emission lives one more lifetime, so the wait is
        // the sum of both plus 0.3 s to spare. The sum is taken while the system still exists.
        Advance(ps->duration + ps->startLifetime + 0.3f);
        EXPECT_FALSE(node) << "its node is gone";
    }
}

TEST_F(FieldLooksTest, AHitFlashBrightensTheFighterAndAlwaysEndsOnItsOwnColours) {
    const PlayerFighterLook look = BuildPlayerFighterLook(*Root("Fighter", {0, 0, 3}), SkinLooks()[4]);
    // The colours are copied before the flash, since the materials themselves are what the flash
    // changes.
    std::vector<Color> own;
    for (const auto& m : look.materials) own.push_back(m->MainColor());
    Juice::FlashHit(look.materials, 0.12f);
    Tick();
    size_t brighter = 0;
    // Compares the sum of red and green for each material. An equal sum counts too, as a colour
    // with both already full has no room to rise.
    for (size_t i = 0; i < own.size(); ++i)
        brighter +=
            look.materials[i]->MainColor().r + look.materials[i]->MainColor().g >= own[i].r + own[i].g;
    EXPECT_EQ(brighter, own.size());
    Advance(0.06f);
    // Comes about halfway through the first flash of 0.12 s, while the materials still show flash
    // colours. A second flash that took those for the fighter's own would leave them there for
    // good, which the final comparison would catch.
    Juice::FlashHit(look.materials, 0.12f);  // a second hit while the first still shows
    Advance(0.4f);
    for (size_t i = 0; i < own.size(); ++i)
        EXPECT_EQ(look.materials[i]->MainColor(), own[i]) << "material " << i;
}

}  // namespace
