// Mesh: triangle geometry (positions, normals, indices) that mesh renderers draw and backends upload once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math.h"

namespace Platform {

struct MeshVertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    // The bone (of a skinned mesh) that poses this vertex; 0 in a mesh of one piece.
    float bone = 0;
};

// Consecutive triangles of a mesh (indices firstIndex .. firstIndex + indexCount) and the box round them.
struct MeshRun {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Vector3 center{0.0f};
    Vector3 extents{0.0f};
};

class Mesh {
public:
    // Triangles a run holds; a mesh of fewer than kRunsFrom triangles has none.
    static constexpr uint32_t kRunTriangles = 32;
    static constexpr uint32_t kRunsFrom = 256;

    Mesh();
    Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
    // Replaces the geometry; backends re-upload when the version changes.
    void Set(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);
    // Process-unique, never reused: backends key their buffers by it.
    uint64_t Id() const { return _id; }
    uint64_t Version() const { return _version; }
    // Half extents around the centre, for culling and sorting.
    Vector3 BoundsCenter() const { return _boundsCenter; }
    Vector3 BoundsExtents() const { return _boundsExtents; }
    // Its triangles in runs of kRunTriangles, in order, each with its box: a large mesh (scenery laid
    // round the field) may lie half outside the view, and a run wholly outside it need not be drawn.
    // Empty for a small mesh, and for one whose indices name a vertex it lacks.
    const std::vector<MeshRun>& Runs() const { return _runs; }
    // Whether every index names one of its vertices.
    bool IndicesValid() const { return _indicesValid; }

private:
    void RefreshBounds();
    void RefreshRuns();

    std::vector<MeshVertex> _vertices;
    std::vector<uint32_t> _indices;
    uint64_t _id;
    uint64_t _version = 1;
    Vector3 _boundsCenter{0.0f};
    Vector3 _boundsExtents{0.0f};
    std::vector<MeshRun> _runs;
    bool _indicesValid = true;
};

}  // namespace Platform
