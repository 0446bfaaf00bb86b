// What the renderer hands the backend for meshes: a skin's parts in one draw, each posed by its own
// node and coloured by its own material, its hidden parts at either end left out; whatever hides or
// changes a part shows as before; copies of one mesh in one instanced draw, in the order they were
// enabled; a large mesh only in the runs of its triangles the view may take in, in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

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

TEST_F(MeshBatchingTest, ASkinsHiddenPartsAtEitherEndAreLeftOutOfItsDraw) {
    // Which parts are hidden, and the parts whose triangles the draw covers (first, last).
    const struct {
        const char* what;
        bool hidden[3];
        int first, last;
    } cases[] = {
        {"none", {false, false, false}, 0, 2},
        {"the first", {true, false, false}, 1, 2},
        {"the last", {false, false, true}, 0, 1},
        {"the middle", {false, true, false}, 0, 2},  // between shown parts: folded, still in the draw
        {"all but the middle", {true, false, true}, 1, 1},
    };
    for (const auto& c : cases) {
        Node* root = nullptr;
        MeshRenderer* parts[3];
        SkinnedMeshRenderer* skin = BuildRig(root, parts);
        for (int i = 0; i < 3; ++i) parts[i]->SetEnabled(!c.hidden[i]);
        Tick();
        ASSERT_EQ(backend->meshDraws.size(), 1u) << c.what;
        const MeshDraw& draw = backend->meshDraws[0];
        ASSERT_EQ(draw.mesh, skin->MergedMesh()) << c.what;
        uint32_t starts[4] = {0};
        for (int i = 0; i < 3; ++i)
            starts[i + 1] = starts[i] + static_cast<uint32_t>(parts[i]->mesh->Indices().size());
        EXPECT_EQ(draw.firstIndex, starts[c.first]) << c.what;
        EXPECT_EQ(draw.firstIndex + draw.indexCount, starts[c.last + 1]) << c.what;
        // Every index the draw leaves out names a vertex of a hidden part.
        const Mesh& merged = *draw.mesh;
        for (uint32_t k = 0; k < merged.Indices().size(); ++k) {
            if (k >= draw.firstIndex && k < draw.firstIndex + draw.indexCount) continue;
            const auto bone = static_cast<int>(merged.Vertices()[merged.Indices()[k]].bone);
            ASSERT_TRUE(c.hidden[bone]) << c.what << ": index " << k;
        }
        DestroyImmediate(root);
    }
}

// A mesh of square patches facing the eye, kRunTriangles triangles each (so each is one run), the patch
// i standing at xs[i].
std::shared_ptr<Mesh> Patches(const std::vector<float>& xs) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (float x : xs) {
        for (uint32_t t = 0; t < Mesh::kRunTriangles / 2; ++t) {
            const auto first = static_cast<uint32_t>(vertices.size());
            const float y = static_cast<float>(t) * 0.1f;
            for (const Vector3& corner : {Vector3(x, y, 0), Vector3(x + 0.5f, y, 0),
                                          Vector3(x + 0.5f, y + 0.1f, 0), Vector3(x, y + 0.1f, 0)})
                vertices.push_back({corner, {0, 0, -1}, 0});
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(first + i);
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

TEST_F(MeshBatchingTest, ALargeMeshIsDrawnInTheRunsTheViewMayTakeInAndInTheirOrder) {
    // Ten patches 15 ahead of the eye, which sees x within about 8.7 there; each case names the patches
    // in view by their x (0) or out of it (60), and the index ranges drawn, in runs.
    constexpr float in = 0, out = 60;
    const struct {
        const char* what;
        std::vector<float> xs;
        std::vector<std::pair<uint32_t, uint32_t>> drawn;  // first run, runs
    } cases[] = {
        {"all in view", {in, in, in, in, in, in, in, in, in, in}, {{0, 10}}},
        {"both ends out", {out, out, in, in, in, out, out, out, out, out}, {{2, 3}}},
        // A gap of one or two runs is drawn through (cheaper than a draw), a longer one is not.
        {"gaps of one and five", {in, out, in, in, out, out, out, out, out, in}, {{0, 4}, {9, 1}}},
        {"gaps of two and three", {in, out, out, in, out, out, out, in, out, out}, {{0, 4}, {7, 1}}},
    };
    const uint32_t run = Mesh::kRunTriangles * 3;
    for (const auto& c : cases) {
        std::shared_ptr<Mesh> patches = Patches(c.xs);
        ASSERT_EQ(patches->Runs().size(), c.xs.size()) << c.what;
        // A box before and one after it in the registry's order, so its draws must stay in its place.
        Node* before = CreateNode("Before");
        before->SetPosition({0, -3, 5});
        before->AddComponent<MeshRenderer>(PrimitiveType::Box, Color(1, 0, 0, 1));
        Node* node = CreateNode("Patches");
        node->SetPosition({0, 0, 5});
        node->AddComponent<MeshRenderer>(patches, Material::Lit({0, 1, 0, 1}));
        Node* after = CreateNode("After");
        after->SetPosition({0, 3, 5});
        after->AddComponent<MeshRenderer>(ProceduralMeshes::Sphere(), Material::Lit({0, 0, 1, 1}));
        Tick();
        ASSERT_EQ(backend->meshDraws.size(), c.drawn.size() + 2) << c.what;
        EXPECT_NE(backend->meshDraws.front().mesh, patches.get()) << c.what;
        EXPECT_NE(backend->meshDraws.back().mesh, patches.get()) << c.what;
        for (size_t i = 0; i < c.drawn.size(); ++i) {
            const MeshDraw& d = backend->meshDraws[i + 1];
            ASSERT_EQ(d.mesh, patches.get()) << c.what << " " << i;
            EXPECT_EQ(d.instances, 1u) << c.what << " " << i;
            EXPECT_EQ(d.firstIndex, c.drawn[i].first * run) << c.what << " " << i;
            EXPECT_EQ(d.indexCount, c.drawn[i].second * run) << c.what << " " << i;
        }
        DestroyImmediate(before);
        DestroyImmediate(node);
        DestroyImmediate(after);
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
