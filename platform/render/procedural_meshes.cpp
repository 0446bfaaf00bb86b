// Procedural meshes: revolved profiles for the round shapes, faceted builds for boxes, rocks and crystals.
#include "platform/render/procedural_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/random.h"

namespace Platform {
namespace {

// Builds meshes by feeding positions and normals to a Builder, which settles the winding and drops
// triangles of almost no area. Round shapes are rings turned about the y axis, with side vertices
// shared between neighbours so the shading is smooth. Boxes, rocks and crystals give each flat
// face its own vertices, so their edges stay hard. Shared builds a default shape on first request
// and hands out that same mesh afterwards.
constexpr float kTau = 6.28318530718f;

struct Builder {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    uint32_t Vertex(Vector3 p, Vector3 n) {
        // Normals are normalized here, so callers may pass them at any length.
        vertices.push_back({p, SafeNormalize(n)});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // Orders the triangle so it faces where its vertex normals point.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
        const Vector3 face = glm::cross(pb - pa, pc - pa);
        // The cross product's length is twice the area, so this drops triangles under about 5e-7
        // square units. The limit is absolute: a very small mesh can lose real faces.
        if (glm::length2(face) < 1e-12f) return;  // degenerate: drop
        // Summing the three normals gives a usable direction even where they differ around a
        // curve. Callers can therefore list corners in either order, but must give normals that
        // point outward.
        const Vector3 hint = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        if (glm::dot(face, hint) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // A flat face with its own three vertices, turned away from `inside`.
    void Facet(Vector3 a, Vector3 b, Vector3 c, Vector3 inside) {
        Vector3 n = glm::cross(b - a, c - a);
        if (glm::length2(n) < 1e-12f) return;
        // The vector from `inside` to the middle of the face tells which way is out. This holds
        // only while `inside` lies behind the face, so the solid must be star-shaped around that
        // point.
        if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) {
            std::swap(b, c);
            // The normal is flipped along with the corner order, so lighting and winding agree.
            n = -n;
        }
        const uint32_t i = Vertex(a, n), j = Vertex(b, n), k = Vertex(c, n);
        indices.insert(indices.end(), {i, j, k});
    }
    // The arrays are moved out, so a Builder serves for one mesh.
    std::shared_ptr<Mesh> Build() { return std::make_shared<Mesh>(std::move(vertices), std::move(indices)); }
};

// A profile point of a surface of revolution: radius, height and the normal in the (radius, y) plane.
struct ProfilePoint {
    float radius;
    float y;
    Vector2 normal;
};

// Revolves a profile running from the bottom pole to the top pole (radius 0 at both ends).
std::shared_ptr<Mesh> Revolve(const std::vector<ProfilePoint>& profile, int segments) {
    Builder b;
    const uint32_t bottom = b.Vertex({0, profile.front().y, 0}, {0, -1, 0});
    std::vector<uint32_t> ringStart;
    // The two end points give only their heights, as single pole vertices; the points between
    // become rings. At least three profile points are needed, since the fans below read ring 0.
    // Nine points and 16 segments make 7 rings and 7 * 16 + 2 = 114 vertices.
    for (size_t i = 1; i + 1 < profile.size(); ++i) {
        ringStart.push_back(static_cast<uint32_t>(b.vertices.size()));
        for (int s = 0; s < segments; ++s) {
            const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            const ProfilePoint& p = profile[i];
            b.Vertex({p.radius * c, p.y, p.radius * sn}, {p.normal.x * c, p.normal.y, p.normal.x * sn});
        }
    }
    const uint32_t top = b.Vertex({0, profile.back().y, 0}, {0, 1, 0});
    // The remainder closes the seam: with 16 segments, s + 1 = 16 comes back to vertex 0, so no
    // column is stored twice.
    auto at = [&](size_t ring, int s) { return ringStart[ring] + static_cast<uint32_t>(s % segments); };
    for (int s = 0; s < segments; ++s) {
        b.Triangle(bottom, at(0, s), at(0, s + 1));
        for (size_t r = 0; r + 1 < ringStart.size(); ++r) {
            b.Triangle(at(r, s), at(r + 1, s), at(r + 1, s + 1));
            b.Triangle(at(r, s), at(r + 1, s + 1), at(r, s + 1));
        }
        b.Triangle(top, at(ringStart.size() - 1, s + 1), at(ringStart.size() - 1, s));
    }
    return b.Build();
}

// A closed prism-like solid with flat caps: the side is one ring at each height, the caps are fans.
std::shared_ptr<Mesh> CappedRevolve(float bottomRadius, float topRadius, float height, int segments) {
    Builder b;
    const float half = height * 0.5f;
    // The slope of the side gives its normal (a cone leans back by its opening).
    const Vector3 slope = SafeNormalize(Vector3(height, bottomRadius - topRadius, 0));
    // A cylinder gives (1, 0), straight out. A cone with radius 1 and height 1 gives about (0.71,
    // 0.71), tilted upward.
    const Vector2 sideNormal(slope.x, slope.y);
    std::vector<uint32_t> lo, hi, capLo, capHi;
    for (int s = 0; s < segments; ++s) {
        const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
        const float c = std::cos(a), sn = std::sin(a);
        const Vector3 n(sideNormal.x * c, sideNormal.y, sideNormal.x * sn);
        lo.push_back(b.Vertex({bottomRadius * c, -half, bottomRadius * sn}, n));
        // With a top radius of 0 these all sit at the apex, but each keeps the normal of its own
        // segment, so the cone's shading is not averaged at the tip.
        hi.push_back(b.Vertex({topRadius * c, half, topRadius * sn}, n));
        // The caps repeat the rim positions because their normals point straight down or up;
        // sharing the side's vertices would blur the edge.
        capLo.push_back(b.Vertex({bottomRadius * c, -half, bottomRadius * sn}, {0, -1, 0}));
        if (topRadius > 0) capHi.push_back(b.Vertex({topRadius * c, half, topRadius * sn}, {0, 1, 0}));
    }
    const uint32_t centreLo = b.Vertex({0, -half, 0}, {0, -1, 0});
    // The 0 is only a filler: without a top radius no cap triangle reads it.
    const uint32_t centreHi = topRadius > 0 ? b.Vertex({0, half, 0}, {0, 1, 0}) : 0;
    for (int s = 0; s < segments; ++s) {
        const int t = (s + 1) % segments;
        if (topRadius > 0) {
            b.Triangle(lo[s], hi[s], hi[t]);
            b.Triangle(lo[s], hi[t], lo[t]);
            b.Triangle(centreHi, capHi[t], capHi[s]);
        } else {
            b.Triangle(lo[s], hi[s], lo[t]);  // hi[s] is the apex at every segment
        }
        b.Triangle(centreLo, capLo[s], capLo[t]);
    }
    return b.Build();
}

}  // namespace

std::shared_ptr<Mesh> ProceduralMeshes::Box(Vector3 size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            Vector3 n(0.0f);
            n[axis] = static_cast<float>(sign);
            // These are the two axes that span the face: for axis 1 (y), u is 2 (z) and v is 0
            // (x).
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::array<uint32_t, 4> q{};
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int i = 0; i < 4; ++i) {
                Vector3 p(0.0f);
                p[axis] = h[axis] * static_cast<float>(sign);
                p[u] = h[u] * corners[i][0];
                p[v] = h[v] * corners[i][1];
                q[i] = b.Vertex(p, n);
            }
            // The corner order is the same for both signs, which would turn one of each pair of
            // faces inward; Triangle corrects it from the normal.
            b.Triangle(q[0], q[1], q[2]);
            b.Triangle(q[0], q[2], q[3]);
        }
    }
    return b.Build();
}

std::shared_ptr<Mesh> ProceduralMeshes::Sphere(float radius, int rings, int segments) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        // The angle climbs from -90 to +90 degrees, so 8 rings step by 22.5 degrees from the
        // bottom pole to the top.
        const float a = -kTau / 4 + kTau / 2 * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(a), radius * std::sin(a), {std::cos(a), std::sin(a)}});
    }
    profile.front().radius = profile.back().radius = 0;
    return Revolve(profile, segments);
}

std::shared_ptr<Mesh> ProceduralMeshes::Capsule(float radius, float height, int segments) {
    // The height includes both round ends: radius 0.5 and height 2 put the cap centres at y = -0.5
    // and 0.5 and the tips at -1 and 1. A height below twice the radius gives a sphere of that
    // radius, taller than asked.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const int capRings = std::max(2, segments / 4);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= capRings; ++i) {
        const float a = -kTau / 4 + kTau / 4 * static_cast<float>(i) / static_cast<float>(capRings);
        profile.push_back({radius * std::cos(a), -half + radius * std::sin(a), {std::cos(a), std::sin(a)}});
    }
    // Both loops include the widest ring, and the strip between those two rings is the straight
    // side. If `half` is 0 they coincide and Triangle drops the strip.
    for (int i = 0; i <= capRings; ++i) {
        const float a = kTau / 4 * static_cast<float>(i) / static_cast<float>(capRings);
        profile.push_back({radius * std::cos(a), half + radius * std::sin(a), {std::cos(a), std::sin(a)}});
    }
    profile.front().radius = profile.back().radius = 0;
    return Revolve(profile, segments);
}

std::shared_ptr<Mesh> ProceduralMeshes::Cylinder(float radius, float height, int segments) {
    return CappedRevolve(radius, radius, height, segments);
}

std::shared_ptr<Mesh> ProceduralMeshes::Cone(float radius, float height, int segments) {
    return CappedRevolve(radius, 0.0f, height, segments);
}

std::shared_ptr<Mesh> ProceduralMeshes::Plane(Vector2 size) {
    Builder b;
    const Vector2 h = size * 0.5f;
    // All four normals point up, so the plane is a single sheet facing that way.
    const uint32_t a = b.Vertex({-h.x, 0, -h.y}, Vectors::Up), c = b.Vertex({h.x, 0, -h.y}, Vectors::Up);
    const uint32_t d = b.Vertex({h.x, 0, h.y}, Vectors::Up), e = b.Vertex({-h.x, 0, h.y}, Vectors::Up);
    b.Triangle(a, c, d);
    b.Triangle(a, d, e);
    return b.Build();
}

std::shared_ptr<Mesh> ProceduralMeshes::Rock(uint32_t seed, float radius, float roughness) {
    // An icosahedron split once, its corners pushed in and out: lumpy but still star-shaped, so
    // every face can be turned away from the centre.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<Vector3> points = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<uint32_t, 3>> faces = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
    auto midpoint = [&](uint32_t a, uint32_t b) {
        // Sorting the pair makes an edge find the same midpoint from both of its faces. Separate
        // midpoints would be moved by different noise and open cracks in the surface.
        const auto key = std::minmax(a, b);
        auto [it, added] = midpoints.try_emplace({key.first, key.second}, 0);
        if (added) {
            points.push_back((points[a] + points[b]) * 0.5f);
            it->second = static_cast<uint32_t>(points.size() - 1);
        }
        return it->second;
    };
    // Each face becomes three corner triangles and a middle one: 20 faces become 80, and 12 points
    // plus 30 edge midpoints make 42.
    std::vector<std::array<uint32_t, 3>> split;
    for (const auto& f : faces) {
        const uint32_t ab = midpoint(f[0], f[1]), bc = midpoint(f[1], f[2]), ca = midpoint(f[2], f[0]);
        split.push_back({f[0], ab, ca});
        split.push_back({f[1], bc, ab});
        split.push_back({f[2], ca, bc});
        split.push_back({ab, bc, ca});
    }
    for (size_t i = 0; i < points.size(); ++i) {
        // The noise depends only on the seed and the point's index, so a seed gives the same rock
        // each time. It runs from 0 to 0.9999.
        const float noise =
            static_cast<float>(MixBits(seed * 7919u + static_cast<uint32_t>(i)) % 10000u) / 10000.0f;
        // Normalizing first puts corners and midpoints on one sphere. A roughness of 0.2 then
        // scales the radius by 0.9 to just under 1.1; from 2 upward the factor could reach zero or
        // less and break the star shape.
        points[i] = glm::normalize(points[i]) * radius * (1.0f - roughness * 0.5f + roughness * noise);
    }
    Builder b;
    for (const auto& f : split) b.Facet(points[f[0]], points[f[1]], points[f[2]], Vector3(0.0f));
    return b.Build();
}

std::shared_ptr<Mesh> ProceduralMeshes::Crystal(float radius, float height, int sides) {
    Builder b;
    // The crystal stands on y = 0, unlike the solids centred on the origin, so the inside point
    // for Facet is half way up.
    const Vector3 bottom(0, 0, 0), top(0, height, 0), centre(0, height * 0.5f, 0);
    std::vector<Vector3> lo, hi;
    for (int s = 0; s < sides; ++s) {
        const float a = kTau * static_cast<float>(s) / static_cast<float>(sides);
        lo.push_back({radius * std::cos(a), height * 0.2f, radius * std::sin(a)});
        hi.push_back({radius * 0.85f * std::cos(a), height * 0.75f, radius * 0.85f * std::sin(a)});
    }
    for (int s = 0; s < sides; ++s) {
        const int n = (s + 1) % sides;
        // Each side is a lower triangle, a quad in two halves and an upper triangle: 6 sides give
        // 24 facets and 72 vertices.
        b.Facet(bottom, lo[n], lo[s], centre);
        b.Facet(lo[s], lo[n], hi[n], centre);
        b.Facet(lo[s], hi[n], hi[s], centre);
        b.Facet(hi[s], hi[n], top, centre);
    }
    return b.Build();
}

std::shared_ptr<Mesh> ProceduralMeshes::Shared(PrimitiveType type) {
    // The slot index is the enum's value, so a new primitive type needs a larger array as well as
    // a case below. The cache keeps its own reference, so a shared mesh outlives the renderers
    // that use it.
    static std::array<std::shared_ptr<Mesh>, 8> cache;
    auto& slot = cache[static_cast<size_t>(type)];
    if (slot) return slot;
    switch (type) {
        case PrimitiveType::Box:
            slot = Box();
            break;
        case PrimitiveType::Sphere:
            slot = Sphere();
            break;
        case PrimitiveType::Capsule:
            slot = Capsule();
            break;
        case PrimitiveType::Cylinder:
            slot = Cylinder();
            break;
        case PrimitiveType::Cone:
            slot = Cone();
            break;
        case PrimitiveType::Plane:
            slot = Plane();
            break;
        case PrimitiveType::Rock:
            slot = Rock(1);
            // With the seed fixed, every shared rock has the same shape; call Rock directly for
            // variety.
            break;
        case PrimitiveType::Crystal:
            slot = Crystal();
            break;
    }
    return slot;
}

}  // namespace Platform
