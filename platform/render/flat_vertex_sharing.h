// Flat-shaded triangles that share their corners: each face's normal rides on its last vertex (the one
// GL's flat outputs take, on desktop GL, GL ES and WebGL alike), so a faceted mesh needs about one
// vertex per face instead of three, and a driver that shades vertices on the CPU shades a third as many.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/mesh.h"

namespace Platform {

// A vertex as the device takes it: `faceted` 1 where the triangle it ends takes its normal flat.
struct DeviceVertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f};
    float bone = 0;
    float faceted = 0;
};

struct DeviceMesh {
    std::vector<DeviceVertex> vertices;
    std::vector<uint32_t> indices;
};

// A triangle whose three normals are the same is flat: it takes a vertex of its own only for its last
// corner (rotated there, the winding kept), and shares its other corners with any vertex at that
// position and bone. Every other triangle keeps its vertices as they are, smooth.
DeviceMesh ShareFlatVertices(std::span<const MeshVertex> vertices, std::span<const uint32_t> indices);

}  // namespace Platform
