// Mesh: geometry storage, identity for backend caches, bounds.
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>

namespace Platform {
namespace {
// Gives a new mesh its id and derives its culling data from its geometry. Set takes over both
// arrays, raises the version, then recomputes the box and the runs, so neither describes the old
// geometry once it returns. The counter is atomic, so meshes constructed on several threads at
// once still draw different ids.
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
    RefreshRuns();
}

void Mesh::RefreshBounds() {
    if (_vertices.empty()) {
        _boundsCenter = _boundsExtents = Vector3(0.0f);
        return;
    }
    Vector3 lo = _vertices[0].position, hi = lo;
    for (const MeshVertex& v : _vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    _boundsCenter = (lo + hi) * 0.5f;
    _boundsExtents = (hi - lo) * 0.5f;
}

void Mesh::RefreshRuns() {
    _runs.clear();
    _indicesValid = true;
    for (uint32_t i : _indices) _indicesValid = _indicesValid && i < _vertices.size();
    const auto triangles = static_cast<uint32_t>(_indices.size() / 3);
    // The validity pass has to come first, because the loop below looks vertices up by index
    // without a check.
    if (!_indicesValid || triangles < kRunsFrom) return;
    // Rounds up: 300 triangles make 10 runs, the last holding 12 triangles from index 864.
    _runs.reserve((triangles + kRunTriangles - 1) / kRunTriangles);
    for (uint32_t first = 0; first < triangles; first += kRunTriangles) {
        const uint32_t count = std::min(kRunTriangles, triangles - first);
        Vector3 lo = _vertices[_indices[first * 3]].position, hi = lo;
        for (uint32_t k = first * 3; k < (first + count) * 3; ++k) {
            lo = glm::min(lo, _vertices[_indices[k]].position);
            hi = glm::max(hi, _vertices[_indices[k]].position);
        }
        _runs.push_back({first * 3, count * 3, (lo + hi) * 0.5f, (hi - lo) * 0.5f});
    }
}

}  // namespace Platform
