// Procedural meshes: every solid is closed with consistent outward winding, its normals agree with its
// faces, and its volume matches the shape it stands for.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/render/procedural_meshes.h"

using namespace Platform;

namespace {

// Builds meshes through ProceduralMeshes and checks their vertex and index lists directly, without
// a renderer or backend. For the solids, Weld gives vertices at one position a common id so that
// edges can be matched between faces, and SignedVolume adds up the triangles; the sign of its
// result shows which way a closed mesh is wound. The later tests look at the plane's facing and
// extents, at how rocks depend on their seed, and at how a large mesh is divided into runs. Each
// test makes its own meshes and keeps no state for the next.
constexpr float kPi = 3.14159265f;

// Vertices welded by position, so that faces with their own normals still share edges.
std::vector<int> Weld(const Mesh& mesh) {
    std::map<std::tuple<int, int, int>, int> ids;
    std::vector<int> out;
    for (const MeshVertex& v : mesh.Vertices()) {
        // Rounding to steps of 1/10000 absorbs float noise: 0.5 and 0.50001 both give 5000, and 0
        // and -0 both give 0.
        const auto key = std::make_tuple(static_cast<int>(std::lround(v.position.x * 1e4f)),
                                         static_cast<int>(std::lround(v.position.y * 1e4f)),
                                         static_cast<int>(std::lround(v.position.z * 1e4f)));
        // emplace leaves an existing entry alone, so a repeated position gets its first id back:
        // positions A, B, A give 0, 1, 0.
        out.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
    }
    return out;
}

// Sums the signed tetrahedra between the origin and each triangle. On a closed mesh the parts
// outside the solid cancel, so the origin need not lie inside it; reversing the winding flips the
// sign.
float SignedVolume(const Mesh& mesh) {
    double volume = 0;
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (size_t i = 0; i < idx.size(); i += 3)
        volume +=
            glm::dot(v[idx[i]].position, glm::cross(v[idx[i + 1]].position, v[idx[i + 2]].position)) / 6.0;
    return static_cast<float>(volume);
}

TEST(ProceduralMeshesTest, SolidsAreClosedOutwardAndOfTheRightVolume) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        float volume;     // of the ideal shape; 0: only positive
        float tolerance;  // fraction
    };
    const float r = 0.5f;
    // The capsule's 2 counts as its full height: without two caps of radius 0.5, a cylinder of
    // length 1 remains, so 0.785 + 0.524 = 1.309 is expected.
    const Case cases[] = {
        {"box", ProceduralMeshes::Box({1, 2, 3}), 6, 1e-4f},
        {"sphere", ProceduralMeshes::Sphere(r, 24, 32), 4.0f / 3 * kPi * r * r * r, 0.03f},
        {"capsule", ProceduralMeshes::Capsule(r, 2, 32), kPi * r * r * 1 + 4.0f / 3 * kPi * r * r * r, 0.03f},
        {"cylinder", ProceduralMeshes::Cylinder(r, 2, 48), kPi * r * r * 2, 0.01f},
        {"cone", ProceduralMeshes::Cone(r, 1, 48), kPi * r * r / 3, 0.01f},
        {"rock", ProceduralMeshes::Rock(7, 0.5f), 0, 0},
        {"crystal", ProceduralMeshes::Crystal(0.25f, 1, 6), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& mesh = *c.mesh;
        // An empty mesh would pass the edge and normal loops without checking anything.
        ASSERT_GT(mesh.TriangleCount(), 0);
        // The loops below read indices i to i + 2, so a leftover index would take them past the
        // end.
        ASSERT_EQ(mesh.Indices().size() % 3, 0u);
        // Closed and consistently wound: each directed edge once, and its reverse once.
        const std::vector<int> id = Weld(mesh);
        // A triangle with ids 0, 1, 2 adds (0,1), (1,2) and (2,0); the neighbour across the first
        // edge must add (1,0).
        std::map<std::pair<int, int>, int> edges;
        const auto& idx = mesh.Indices();
        for (size_t i = 0; i < idx.size(); i += 3)
            for (int k = 0; k < 3; ++k) ++edges[{id[idx[i + k]], id[idx[i + (k + 1) % 3]]}];
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second
                                << " is shared by faces wound alike";
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u)
                << "edge " << edge.first << "-" << edge.second << " is open";
        }
        const float volume = SignedVolume(mesh);
        EXPECT_GT(volume, 0) << "faces are wound inwards";
        if (c.volume > 0) {
            EXPECT_NEAR(volume, c.volume, c.volume * c.tolerance);
        }
        // Normals have length 1 and lean the way of their face.
        for (size_t i = 0; i < idx.size(); i += 3) {
            const auto& v = mesh.Vertices();
            // Left unnormalised, since only the sign of the dot product matters; a triangle
            // without area gives zero and fails the strict comparison.
            const Vector3 face = glm::cross(v[idx[i + 1]].position - v[idx[i]].position,
                                            v[idx[i + 2]].position - v[idx[i]].position);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(glm::length(v[idx[i + k]].normal), 1.0f, 1e-4f);
                EXPECT_GT(glm::dot(v[idx[i + k]].normal, face), 0);
            }
        }
    }
}

TEST(ProceduralMeshesTest, ThePlaneFacesUpAndRocksFollowTheirSeed) {
    const auto plane = ProceduralMeshes::Plane({4, 6});
    for (const MeshVertex& v : plane->Vertices()) EXPECT_EQ(v.normal, Vectors::Up);
    const auto& p = plane->Vertices();
    const auto& i = plane->Indices();
    EXPECT_GT(glm::cross(p[i[1]].position - p[i[0]].position, p[i[2]].position - p[i[0]].position).y, 0);
    // Extents are half sizes: a 4 by 6 plane gives 2 and 3, with no height.
    EXPECT_EQ(plane->BoundsExtents(), Vector3(2, 0, 3));

    const auto a = ProceduralMeshes::Rock(3), b = ProceduralMeshes::Rock(3), c = ProceduralMeshes::Rock(4);
    // Equal counts let the loop below index both rocks with the same k.
    ASSERT_EQ(a->Vertices().size(), c->Vertices().size());
    EXPECT_EQ(a->Vertices()[5].position, b->Vertices()[5].position);
    bool differs = false;
    for (size_t k = 0; k < a->Vertices().size(); ++k)
        differs = differs || a->Vertices()[k].position != c->Vertices()[k].position;
    EXPECT_TRUE(differs);
    EXPECT_EQ(ProceduralMeshes::Shared(PrimitiveType::Box), ProceduralMeshes::Shared(PrimitiveType::Box));
}

TEST(MeshRunsTest, ALargeMeshsRunsCoverItsTrianglesInOrderEachInsideItsBox) {
    // A sphere fine enough for several runs, and one of its indices broken.
    const auto large = ProceduralMeshes::Sphere(0.5f, 24, 32);
    ASSERT_GE(large->TriangleCount(), static_cast<int>(Mesh::kRunsFrom));
    const auto& runs = large->Runs();
    ASSERT_FALSE(runs.empty());
    uint32_t next = 0;
    for (const MeshRun& run : runs) {
        // Starting where the previous run ended rules out gaps and overlaps; the total after the
        // loop shows that no triangles are left over.
        EXPECT_EQ(run.firstIndex, next);
        EXPECT_EQ(run.indexCount % 3, 0u);
        EXPECT_LE(run.indexCount, Mesh::kRunTriangles * 3);
        for (uint32_t k = run.firstIndex; k < run.firstIndex + run.indexCount; ++k) {
            // Distance from the box's centre on each axis, compared with the half size plus a
            // little for rounding.
            const Vector3 offset = glm::abs(large->Vertices()[large->Indices()[k]].position - run.center);
            EXPECT_TRUE(glm::all(glm::lessThanEqual(offset, run.extents + 1e-5f))) << "index " << k;
        }
        next += run.indexCount;
    }
    EXPECT_EQ(next, large->Indices().size());
    EXPECT_TRUE(ProceduralMeshes::Box({1, 1, 1})->Runs().empty());  // small: drawn whole

    std::vector<uint32_t> broken = large->Indices();
    // The vertex count is the smallest index out of range; entry 7 is the second corner of the
    // third triangle.
    broken[7] = static_cast<uint32_t>(large->Vertices().size());
    const Mesh bad(large->Vertices(), broken);
    EXPECT_FALSE(bad.IndicesValid());
    EXPECT_TRUE(bad.Runs().empty());
}

}  // namespace
