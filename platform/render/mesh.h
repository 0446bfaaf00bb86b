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

class Mesh {
public:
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

private:
    void RefreshBounds();

    std::vector<MeshVertex> _vertices;
    std::vector<uint32_t> _indices;
    uint64_t _id;
    uint64_t _version = 1;
    Vector3 _boundsCenter{0.0f};
    Vector3 _boundsExtents{0.0f};
};

}  // namespace Platform
