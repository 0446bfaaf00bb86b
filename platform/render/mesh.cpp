// Mesh: geometry storage, identity for backend caches, bounds.
#include "platform/render/mesh.h"

#include <atomic>

namespace Platform {
namespace {
// Numbers meshes from an atomic counter, so two threads making meshes cannot get the same id, and
// raises the version whenever Set replaces the geometry and its bounds.
std::atomic<uint64_t> gNextMeshId{1};
}

Mesh::Mesh() : _id(gNextMeshId++) {}

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) : Mesh() {
    Set(std::move(vertices), std::move(indices));
}

void Mesh::Set(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    ++_version;
    RefreshBounds();
}

void Mesh::RefreshBounds() {
    if (_vertices.empty()) {
        _boundsCenter = _boundsExtents = Vector3(0.0f);
        return;
    }
    // Starting from a real vertex keeps the origin out of the box: x from 1 to 5 gives centre 3,
    // extent 2.
    Vector3 lo = _vertices[0].position, hi = lo;
    for (const MeshVertex& v : _vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    _boundsCenter = (lo + hi) * 0.5f;
    _boundsExtents = (hi - lo) * 0.5f;
}

}  // namespace Platform
