// What the renderer hands the backend for meshes: a skin's parts in one draw, each posed by its own
// node and coloured by its own material; whatever hides or changes a part shows as before; copies of
// one mesh in one instanced draw, in the order they were enabled.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "recording_backend.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

class MeshBatchingTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto owned = std::make_unique<Testing::RecordingBackend>();
        backend = owned.get();
        renderer = &engine().AddSystem<Renderer>(std::move(owned));
        CreateNode("Camera")->AddComponent<Camera>()->GetNode().SetPosition({0, 0, -10});
    }
    // A fighter-like rig: a root with three parts on nodes of their own, a box, a ball, a box.
    SkinnedMeshRenderer* BuildRig(Node*& root, MeshRenderer* parts[3]) {
        root = CreateNode("Rig");
        const PrimitiveType types[3] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Box};
        for (int i = 0; i < 3; ++i) {
            Node* part = CreateNode("Part", root);
            part->SetLocalPosition({static_cast<float>(i), 1, 0});
            part->SetLocalScale({1, 2, 1});
            parts[i] = part->AddComponent<MeshRenderer>(types[i], Color(0.1f * i, 0.5f, 0.9f, 1));
        }
        auto* skin = root->AddComponent<SkinnedMeshRenderer>();
        skin->Gather();
        return skin;
    }
    Testing::RecordingBackend* backend = nullptr;
    Renderer* renderer = nullptr;
};

TEST_F(MeshBatchingTest, ASkinDrawsEveryPartInOneDrawPosedByItsNodeAndColouredByItsMaterial) {
    Node* root = nullptr;
    MeshRenderer* parts[3];
    SkinnedMeshRenderer* skin = BuildRig(root, parts);
    root->SetPosition({0, 0, 5});
    Tick();
    ASSERT_EQ(backend->meshDraws.size(), 1u);
    const MeshDraw& draw = backend->meshDraws[0];
    EXPECT_EQ(draw.bones, 3u);
    EXPECT_EQ(draw.instances, 1u);
    EXPECT_EQ(draw.mesh, skin->MergedMesh());
    ASSERT_EQ(backend->meshes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(backend->meshes[i].model, parts[i]->GetNode().LocalToWorld()) << i;
        EXPECT_EQ(backend->meshes[i].color, parts[i]->material->DisplayColor()) << i;
    }
    // The merged mesh holds each part's own vertices, named by its bone, in the part's order.
    const Mesh& merged = *draw.mesh;
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        for (const MeshVertex& v : parts[i]->mesh->Vertices()) {
            ASSERT_LT(at, merged.Vertices().size());
            EXPECT_EQ(merged.Vertices()[at].position, v.position);
            EXPECT_EQ(merged.Vertices()[at++].bone, static_cast<float>(i));
        }
    }
    EXPECT_EQ(at, merged.Vertices().size());
    EXPECT_EQ(renderer->LastFrame().meshes, 3);

    // A moved node and a tint show on the next frame without making the mesh again.
    const uint64_t version = merged.Version();
    parts[1]->GetNode().SetLocalPosition({0, 3, 0});
    parts[2]->material->SetMainColor({1, 0, 0, 1});
    Tick();
    EXPECT_EQ(backend->meshes[1].model, parts[1]->GetNode().LocalToWorld());
    EXPECT_EQ(backend->meshes[2].color, Color(1, 0, 0, 1));
    EXPECT_EQ(skin->MergedMesh()->Version(), version);
}

TEST_F(MeshBatchingTest, APartHiddenOrChangedShowsAsItWouldOnItsOwn) {
    const struct {
        const char* what;
        void (*change)(MeshRenderer&);
        size_t skinned, alone;  // shown poses in the skin's draw; draws of its own
    } cases[] = {
        {"disabled", [](MeshRenderer& r) { r.SetEnabled(false); }, 2, 0},
        {"inactive", [](MeshRenderer& r) { r.GetNode().SetActive(false); }, 2, 0},
        {"destroyed", [](MeshRenderer& r) { DestroyImmediate(&r.GetNode()); }, 2, 0},
        {"glass", [](MeshRenderer& r) { r.material->SetMode(ShadingMode::Transparent); }, 2, 1},
        {"new mesh",
         [](MeshRenderer& r) {
             r.mesh = ProceduralMeshes::Box({1, 1, 3});
         },
         2, 1},
    };
    for (const auto& c : cases) {
        Node* root = nullptr;
        MeshRenderer* parts[3];
        SkinnedMeshRenderer* skin = BuildRig(root, parts);
        Tick();
        c.change(*parts[1]);
        Tick();
        const auto skinDraw = std::find_if(backend->meshDraws.begin(), backend->meshDraws.end(),
                                           [&](const MeshDraw& d) { return d.mesh == skin->MergedMesh(); });
        ASSERT_NE(skinDraw, backend->meshDraws.end()) << c.what;
        EXPECT_EQ(skinDraw->bones, 3u) << c.what;
        EXPECT_EQ(backend->meshDraws.size(), 1 + c.alone) << c.what;
        EXPECT_EQ(backend->meshes.size(), c.skinned + c.alone) << c.what;
        if (c.alone == 1) {
            EXPECT_EQ(backend->meshDraws.back().bones, 1u) << c.what;
        }
        DestroyImmediate(root);
    }
}

TEST_F(MeshBatchingTest, ASkinRemakesItsMeshForAPartsNewMeshAndSkinsBuiltAlikeShareOne) {
    Node* rootA = nullptr;
    Node* rootB = nullptr;
    MeshRenderer* partsA[3];
    MeshRenderer* partsB[3];
    SkinnedMeshRenderer* a = BuildRig(rootA, partsA);
    SkinnedMeshRenderer* b = BuildRig(rootB, partsB);
    Tick();
    ASSERT_NE(a->MergedMesh(), nullptr);
    EXPECT_EQ(a->MergedMesh(), b->MergedMesh());
    EXPECT_EQ(backend->meshDraws.size(), 2u);

    partsA[0]->mesh = ProceduralMeshes::Box({2, 2, 2});
    Tick();  // drawn on its own this frame
    Tick();  // back in its skin, merged again
    EXPECT_NE(a->MergedMesh(), b->MergedMesh());
    EXPECT_EQ(backend->meshDraws.size(), 2u);
    EXPECT_EQ(backend->meshes.size(), 6u);
    EXPECT_EQ(a->MergedMesh()->Vertices().size() - b->MergedMesh()->Vertices().size(),
              partsA[0]->mesh->Vertices().size() - partsB[0]->mesh->Vertices().size());
}

TEST_F(MeshBatchingTest, CopiesOfOneMeshShareAnInstancedDrawInTheOrderTheyCame) {
    std::shared_ptr<Mesh> ball = ProceduralMeshes::Sphere(), brick = ProceduralMeshes::Box({1, 0.5f, 0.5f});
    const struct {
        std::shared_ptr<Mesh> mesh;
        Color color;
    } placed[] = {{brick, {1, 0, 0, 1}},
                  {ball, {0, 1, 0, 1}},
                  {brick, {0, 0, 1, 1}},
                  {ball, {1, 1, 0, 1}},
                  {brick, {0, 1, 1, 1}}};
    for (size_t i = 0; i < std::size(placed); ++i) {
        Node* node = CreateNode("Prop");
        node->SetPosition({static_cast<float>(i), 0, 5});
        node->AddComponent<MeshRenderer>(placed[i].mesh, Material::Lit(placed[i].color));
    }
    Tick();
    ASSERT_EQ(backend->meshDraws.size(), 2u);
    // The bricks first, since a brick came first: what won a tie of depth still does.
    EXPECT_EQ(backend->meshDraws[0].mesh, brick.get());
    EXPECT_EQ(backend->meshDraws[0].instances, 3u);
    EXPECT_EQ(backend->meshDraws[1].mesh, ball.get());
    EXPECT_EQ(backend->meshDraws[1].instances, 2u);
    const Color expected[] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}};
    ASSERT_EQ(backend->meshes.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(backend->meshes[i].color, expected[i]) << i;
    EXPECT_EQ(renderer->LastFrame().meshDraws, 2);
}

}  // namespace
