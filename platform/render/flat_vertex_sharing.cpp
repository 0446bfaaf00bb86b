// Flat vertex sharing: one pass over the triangles, with a table of the vertices made at each position.
#include "platform/render/flat_vertex_sharing.h"

#include <cstring>
#include <unordered_map>

namespace Platform {
namespace {

constexpr uint32_t kNone = ~uint32_t(0);

// A corner's position and bone, compared bit for bit.
struct CornerKey {
    float x, y, z, bone;
    bool operator==(const CornerKey& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

struct CornerKeyHash {
    size_t operator()(const CornerKey& k) const {
        uint32_t bits[4];
        std::memcpy(bits, &k, sizeof bits);
        // FNV-1a in 64 bits on every build (size_t is 32 in the browser's).
        uint64_t h = 1469598103934665603ull;
        for (uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
        return static_cast<size_t>(h ^ (h >> 32));
    }
};

// The vertices made at one position: any of them (for a corner whose normal nobody reads), and one
// whose normal no face has taken yet.
struct Corner {
    uint32_t any = kNone;
    uint32_t spare = kNone;
};

}  // namespace

DeviceMesh ShareFlatVertices(std::span<const MeshVertex> vertices, std::span<const uint32_t> indices) {
    DeviceMesh out;
    out.vertices.reserve(indices.size() / 3 + vertices.size() / 4);
    out.indices.reserve(indices.size());
    std::unordered_map<CornerKey, Corner, CornerKeyHash> corners;
    corners.reserve(vertices.size());
    std::vector<uint32_t> smooth(vertices.size(), kNone);
    auto keyOf = [&](uint32_t i) {
        const MeshVertex& v = vertices[i];
        return CornerKey{v.position.x, v.position.y, v.position.z, v.bone};
    };
    auto make = [&](uint32_t i, const Vector3& normal, float faceted) {
        out.vertices.push_back({vertices[i].position, normal, vertices[i].bone, faceted});
        return static_cast<uint32_t>(out.vertices.size() - 1);
    };
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t tri[3] = {indices[t], indices[t + 1], indices[t + 2]};
        if (tri[0] >= vertices.size() || tri[1] >= vertices.size() || tri[2] >= vertices.size()) continue;
        const Vector3 normal = vertices[tri[0]].normal;
        const bool flat = vertices[tri[1]].normal == normal && vertices[tri[2]].normal == normal;
        if (!flat) {
            for (uint32_t i : tri) {
                if (smooth[i] == kNone) {
                    smooth[i] = make(i, vertices[i].normal, 0);
                    Corner& c = corners[keyOf(i)];
                    if (c.any == kNone) c.any = smooth[i];
                }
                out.indices.push_back(smooth[i]);
            }
            continue;
        }
        Corner* slot[3];
        for (int k = 0; k < 3; ++k) slot[k] = &corners[keyOf(tri[k])];
        // The corner that carries the face: one with a spare vertex, else one with none yet (its new
        // vertex then serves the next faces too), else the last.
        int last = -1;
        for (int k = 0; k < 3 && last < 0; ++k)
            if (slot[k]->spare != kNone) last = k;
        for (int k = 0; k < 3 && last < 0; ++k)
            if (slot[k]->any == kNone) last = k;
        if (last < 0) last = 2;
        uint32_t made[3];
        Corner& carrier = *slot[last];
        if (carrier.spare != kNone) {
            made[last] = carrier.spare;
            out.vertices[carrier.spare].normal = normal;
            carrier.spare = kNone;
        } else {
            made[last] = make(tri[last], normal, 1);
            if (carrier.any == kNone) carrier.any = made[last];
        }
        for (int k = 0; k < 3; ++k) {
            if (k == last) continue;
            if (slot[k]->any == kNone) slot[k]->any = slot[k]->spare = make(tri[k], Vector3(0.0f), 1);
            made[k] = slot[k]->any;
        }
        // Rotated so the carrier comes last; a rotation keeps the winding.
        for (int k = 1; k <= 3; ++k) out.indices.push_back(made[(last + k) % 3]);
    }
    return out;
}

}  // namespace Platform
