// Flat vertex sharing: every triangle keeps its corners' positions in its winding, a flat face's last
// vertex carries its normal, smooth faces keep theirs, and a faceted ball needs far fewer vertices.
#include "platform/render/flat_vertex_sharing.h"

#include <gtest/gtest.h>

#include "platform/render/procedural_meshes.h"

using namespace Platform;

namespace {

// The same triangles with one normal per face, as the looks make their toy shapes.
Mesh Faceted(const Mesh& smooth) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (size_t t = 0; t + 2 < smooth.Indices().size(); t += 3) {
        const Vector3 a = smooth.Vertices()[smooth.Indices()[t]].position,
                      b = smooth.Vertices()[smooth.Indices()[t + 1]].position,
                      c = smooth.Vertices()[smooth.Indices()[t + 2]].position;
        const Vector3 n = SafeNormalize(glm::cross(b - a, c - a));
        for (const Vector3& p : {a, b, c}) {
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back({p, n, t < smooth.Indices().size() / 2 ? 0.0f : 1.0f});
        }
    }
    return Mesh(std::move(vertices), std::move(indices));
}

void ExpectSameTriangles(const Mesh& mesh, const DeviceMesh& device, const char* what) {
    ASSERT_EQ(device.indices.size(), mesh.Indices().size()) << what;
    for (size_t t = 0; t < mesh.Indices().size(); t += 3) {
        const MeshVertex* in[3];
        const DeviceVertex* out[3];
        for (int k = 0; k < 3; ++k) {
            in[k] = &mesh.Vertices()[mesh.Indices()[t + k]];
            out[k] = &device.vertices[device.indices[t + k]];
        }
        // The same corners in the same cyclic order, each with its own bone.
        int shift = -1;
        for (int s = 0; s < 3 && shift < 0; ++s)
            if (out[0]->position == in[s]->position && out[1]->position == in[(s + 1) % 3]->position &&
                out[2]->position == in[(s + 2) % 3]->position)
                shift = s;
        ASSERT_GE(shift, 0) << what << ": triangle " << t / 3 << " lost a corner or its winding";
        for (int k = 0; k < 3; ++k) EXPECT_EQ(out[k]->bone, in[(shift + k) % 3]->bone) << what;
        const bool flat = in[0]->normal == in[1]->normal && in[0]->normal == in[2]->normal;
        EXPECT_EQ(out[2]->faceted, flat ? 1.0f : 0.0f) << what << ": triangle " << t / 3;
        if (flat) {
            EXPECT_EQ(out[2]->normal, in[0]->normal) << what << ": triangle " << t / 3;
        } else {
            for (int k = 0; k < 3; ++k) EXPECT_EQ(out[k]->normal, in[(shift + k) % 3]->normal) << what;
        }
    }
}

TEST(FlatVertexSharingTest, EveryTriangleKeepsItsCornersAndAFlatOneCarriesItsNormalLast) {
    const Mesh faceted = Faceted(*ProceduralMeshes::Sphere(0.5f, 7, 12));
    const Mesh smooth = *ProceduralMeshes::Sphere(0.5f, 10, 16);
    // A faceted part and a smooth one merged, as a skin merges them.
    std::vector<MeshVertex> vertices = faceted.Vertices();
    std::vector<uint32_t> indices = faceted.Indices();
    for (uint32_t i : smooth.Indices())
        indices.push_back(static_cast<uint32_t>(faceted.Vertices().size()) + i);
    for (MeshVertex v : smooth.Vertices()) {
        v.bone = 2;
        vertices.push_back(v);
    }
    const Mesh merged(std::move(vertices), std::move(indices));
    const struct {
        const char* what;
        const Mesh& mesh;
    } cases[] = {{"faceted", faceted}, {"smooth", smooth}, {"merged", merged}};
    for (const auto& c : cases)
        ExpectSameTriangles(c.mesh, ShareFlatVertices(c.mesh.Vertices(), c.mesh.Indices()), c.what);

    // About one vertex per face, not three; the smooth ball keeps its own count.
    const DeviceMesh shared = ShareFlatVertices(faceted.Vertices(), faceted.Indices());
    EXPECT_LT(shared.vertices.size() * 2, faceted.Vertices().size());
    EXPECT_EQ(ShareFlatVertices(smooth.Vertices(), smooth.Indices()).vertices.size(),
              smooth.Vertices().size());
}

}  // namespace
