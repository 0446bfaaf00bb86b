// Procedural meshes: the primitive shapes and the low-poly rocks and crystals the fields are built from.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/math.h"
#include "platform/render/mesh.h"

namespace Platform {

enum class PrimitiveType : uint8_t { Box, Sphere, Capsule, Cylinder, Cone, Plane, Rock, Crystal };

// Every solid is closed, centred on the origin, with outward normals and counter-clockwise triangles
// seen from outside. Rocks and crystals are faceted (one normal per face).
class ProceduralMeshes {
public:
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3(1.0f));
    // Diameter 1 by default.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int rings = 12, int segments = 20);
    // Total height includes the two caps (2 tall, 1 wide by default, standing on y).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 20);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 20);
    // One-sided, facing +y, on the xz plane.
    static std::shared_ptr<Mesh> Plane(Vector2 size = Vector2(10.0f));
    // A lumpy faceted stone of about `radius`; the same seed gives the same stone.
    static std::shared_ptr<Mesh> Rock(uint32_t seed, float radius = 0.5f, float roughness = 0.3f);
    // A faceted crystal standing on y = 0, pointed at both ends.
    static std::shared_ptr<Mesh> Crystal(float radius = 0.25f, float height = 1.0f, int sides = 6);

    // One shared unit mesh per type, built on first use: many renderers, one upload.
    static std::shared_ptr<Mesh> Shared(PrimitiveType type);
};

}  // namespace Platform
