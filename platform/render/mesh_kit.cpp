// Mesh kit: faceted copies of the engine's primitives, and the few shapes the looks add (rings,
// stars, horns, shards, tubes), each built once under a key.
#include "platform/render/mesh_kit.h"

#include <cmath>
#include <unordered_map>
#include <utility>

#include "platform/engine/random.h"
#include "platform/render/procedural_meshes.h"

namespace Platform::MeshKit {
namespace {

using Platform::Mesh;
using Platform::MeshVertex;
using Platform::ProceduralMeshes;
using Platform::Vector3;

// Builds small low-poly meshes in two ways: Faceted splits a ready-made primitive into separate
// flat triangles, while FacetBuilder collects triangles for shapes computed here point by point.
// The named shapes go through Cached, so equal arguments give back the same shared Mesh, and
// calling Set on it changes it for every holder. Tube stands apart: it builds a new mesh on each
// call, and Horn caches the one it asks for.
constexpr float kTau = 6.28318530718f;

// Triangles with their own vertices and face normals, each turned to face away from a hint point.
struct FacetBuilder {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    // The hint must lie behind the triangle's plane, on the side that should not be seen. With a
    // (0,0,0), b (1,0,0), c (0,1,0) and the hint at (0,0,1), the cross product is (0,0,1) and the
    // dot product -1, so b and c swap and the normal becomes (0,0,-1). Swapping and negating
    // together keep the winding in step with the normal.
    void Triangle(Vector3 a, Vector3 b, Vector3 c, const Vector3& inside) {
        Vector3 n = glm::cross(b - a, c - a);
        // The cross product's length is twice the area. A sliver near zero has no usable
        // direction, so it is dropped before the normalize below would divide by that length.
        if (glm::length2(n) < 1e-14f) return;
        if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) {
            std::swap(b, c);
            n = -n;
        }
        n = glm::normalize(n);
        const auto first = static_cast<uint32_t>(vertices.size());
        vertices.push_back({a, n});
        vertices.push_back({b, n});
        vertices.push_back({c, n});
        indices.insert(indices.end(), {first, first + 1, first + 2});
    }
    // Corners go round the outline in order, since the split runs along a-c. Each half is turned
    // by the hint on its own, and a quad with two corners in one place leaves a single triangle.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& inside) {
        Triangle(a, b, c, inside);
        Triangle(a, c, d, inside);
    }
    // Moves the arrays out, so a builder is good for one mesh.
    std::shared_ptr<Mesh> Build() { return std::make_shared<Mesh>(std::move(vertices), std::move(indices)); }
};

// Repeatable value from 0 to 0.9999 in steps of 1/10000: the same seed and i give the same shape
// on each run. The unsigned products may wrap, which is well defined.
float Hash01(uint32_t seed, uint32_t i) {
    return static_cast<float>(Platform::MixBits(seed * 9781u + i * 6271u + 17u) % 10000u) / 10000.0f;
}

}  // namespace

// The key must spell out everything that make's result depends on, because a hit returns the
// stored mesh without calling make. Entries are never removed, so these meshes live as long as the
// map. The map has no lock of its own.
std::shared_ptr<Mesh> Cached(const std::string& key, const std::function<std::shared_ptr<Mesh>()>& make) {
    static std::unordered_map<std::string, std::shared_ptr<Mesh>> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // make runs before the insertion and the old iterator is not used again, so make may itself
    // call Cached.
    return cache.emplace(key, make()).first->second;
}

// Each triangle gets three vertices of its own, as a shared vertex could carry just one normal.
// Corner order is kept and there is no hint point, so the source must already wind outward; its
// indices must be in range, and one or two left over at the end are ignored.
std::shared_ptr<Mesh> Faceted(const Mesh& smooth) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    const auto& v = smooth.Vertices();
    const auto& idx = smooth.Indices();
    vertices.reserve(idx.size());
    indices.reserve(idx.size());
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        const Vector3 n = Platform::SafeNormalize(glm::cross(b - a, c - a));
        for (const Vector3& p : {a, b, c}) {
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back({p, n});
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

// A fighter stands about 40 pixels tall on a phone: ten facets round still read as a ball there,
// and the triangles a frame draws are what a software or mobile driver spends its time on.
std::shared_ptr<Mesh> Ball() {
    return Cached("ball", [] { return Faceted(*ProceduralMeshes::Sphere(0.5f, 6, 10)); });
}

std::shared_ptr<Mesh> Pebble() {
    return Cached("pebble", [] { return Faceted(*ProceduralMeshes::Sphere(0.5f, 5, 8)); });
}

std::shared_ptr<Mesh> Bead() {
    return Cached("bead", [] { return Faceted(*ProceduralMeshes::Sphere(0.5f, 3, 6)); });
}

std::shared_ptr<Mesh> SmoothBall() {
    return Cached("smooth-ball", [] { return ProceduralMeshes::Sphere(0.5f, 8, 12); });
}

std::shared_ptr<Mesh> Cube() {
    return Cached("cube", [] { return ProceduralMeshes::Box(Vector3(1.0f)); });
}

std::shared_ptr<Mesh> Drum() {
    return Cached("drum", [] { return Faceted(*ProceduralMeshes::Cylinder(0.5f, 1.0f, 10)); });
}

std::shared_ptr<Mesh> Spike() {
    return Cached("spike", [] { return Faceted(*ProceduralMeshes::Cone(0.5f, 1.0f, 10)); });
}

std::shared_ptr<Mesh> Capsule() {
    return Cached("capsule", [] { return Faceted(*ProceduralMeshes::Capsule(0.25f, 1.0f, 6)); });
}

std::shared_ptr<Mesh> Ring(float tube) {
    return Cached("ring" + std::to_string(tube), [tube] {
        FacetBuilder b;
        // Keeps the outer edge at 0.5 whatever the thickness: a tube of 0.2 gives 0.4 here, an
        // outer radius of 0.5 and a hole of 0.3.
        const float r = 0.5f - tube * 0.5f;  // radius of the tube's centre line
        constexpr int kAround = 12, kSides = 4;
        auto at = [&](int i, int j) {
            const float a = kTau * static_cast<float>(i) / kAround, s = kTau * static_cast<float>(j) / kSides;
            const float rr = r + tube * 0.5f * std::cos(s);
            return Vector3(rr * std::cos(a), tube * 0.5f * std::sin(s), rr * std::sin(a));
        };
        for (int i = 0; i < kAround; ++i) {
            const float a = kTau * (static_cast<float>(i) + 0.5f) / kAround;
            // The hint sits on the tube's centre line, midway along the segment. The ring's own
            // middle would not do, as it would turn the inner facets away from the hole.
            const Vector3 centre(r * std::cos(a), 0, r * std::sin(a));
            for (int j = 0; j < kSides; ++j)
                b.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), centre);
        }
        return b.Build();
    });
}

std::shared_ptr<Mesh> Star(int points, float innerRatio) {
    // The slash keeps the two numbers apart in the key. std::to_string writes six decimals, so
    // ratios that agree that far share a mesh.
    return Cached("star" + std::to_string(points) + "/" + std::to_string(innerRatio), [points, innerRatio] {
        FacetBuilder b;
        std::vector<Vector3> rim;
        for (int i = 0; i < points * 2; ++i) {
            // The quarter turn puts the first tip straight up. Five points with a ratio of 0.4
            // give ten rim points 36 degrees apart, at radii 0.5 and 0.2 by turns.
            const float a = kTau * static_cast<float>(i) / static_cast<float>(points * 2) + kTau / 4;
            const float r = i % 2 == 0 ? 0.5f : 0.5f * innerRatio;
            rim.emplace_back(r * std::cos(a), r * std::sin(a), 0);
        }
        const Vector3 front(0, 0, 0.5f), back(0, 0, -0.5f);
        for (size_t i = 0; i < rim.size(); ++i) {
            const Vector3 p = rim[i], q = rim[(i + 1) % rim.size()];
            b.Triangle(front, p + front, q + front, Vector3(0, 0, -1));
            b.Triangle(back, p + back, q + back, Vector3(0, 0, 1));
            b.Quad(p + front, q + front, q + back, p + back, Vector3(0.0f));
        }
        return b.Build();
    });
}

std::shared_ptr<Mesh> Stone(uint32_t seed, float roughness) {
    return Cached("stone" + std::to_string(seed) + "/" + std::to_string(roughness),
                  [seed, roughness] { return ProceduralMeshes::Rock(seed, 0.5f, roughness); });
}

std::shared_ptr<Mesh> Gem(int sides) {
    return Cached("gem" + std::to_string(sides),
                  [sides] { return ProceduralMeshes::Crystal(0.5f, 1.0f, sides); });
}

std::shared_ptr<Mesh> Tube(const std::vector<Vector3>& path, const std::vector<float>& radii, int sides) {
    FacetBuilder b;
    const size_t n = path.size();
    if (n < 2 || radii.size() != n) return b.Build();
    // A frame that turns as little as it can along the path, so the tube does not twist.
    std::vector<Vector3> rings;
    // The first two points must differ, or there is no direction to normalize.
    Vector3 tangent = glm::normalize(path[1] - path[0]);
    // The cross product vanishes when both directions agree, so a steep start is crossed with x
    // instead of y: straight up gives (0,0,-1).
    Vector3 side = std::abs(tangent.y) < 0.9f ? glm::normalize(glm::cross(tangent, Vector3(0, 1, 0)))
                                              : glm::normalize(glm::cross(tangent, Vector3(1, 0, 0)));
    for (size_t i = 0; i < n; ++i) {
        // An end point stands in for its missing neighbour, so inner points take the direction
        // across both neighbours and the ends that of their one segment.
        const Vector3 next = i + 1 < n ? path[i + 1] : path[i];
        const Vector3 prev = i > 0 ? path[i - 1] : path[i];
        const Vector3 t = Platform::SafeNormalize(next - prev);
        // Carries the previous side over, less its part along the new direction. Picking a fresh
        // side at each point could make neighbouring rings start at different angles.
        side = Platform::SafeNormalize(side - t * glm::dot(side, t));
        const Vector3 up = glm::cross(t, side);
        for (int s = 0; s < sides; ++s) {
            const float a = kTau * static_cast<float>(s) / static_cast<float>(sides);
            rings.push_back(path[i] + (side * std::cos(a) + up * std::sin(a)) * radii[i]);
        }
        tangent = t;
    }
    auto at = [&](size_t i, int s) {
        // Rings lie end to end, sides points each; the modulo closes the ring, so with 7 sides
        // at(2, 7) reads entry 14, the same as at(2, 0).
        return rings[i * static_cast<size_t>(sides) + static_cast<size_t>(s % sides)];
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vector3 centre = (path[i] + path[i + 1]) * 0.5f;
        for (int s = 0; s < sides; ++s)
            b.Quad(at(i, s), at(i + 1, s), at(i + 1, s + 1), at(i, s + 1), centre);
    }
    // The cap's fan lies in the plane through the end point, so a hint on that point would give a
    // dot product of about zero and no side to choose. A small step into the tube settles it.
    const Vector3 startInside = path[0] + Platform::SafeNormalize(path[1] - path[0]) * 0.01f;
    const Vector3 endInside = path[n - 1] - Platform::SafeNormalize(path[n - 1] - path[n - 2]) * 0.01f;
    for (int s = 0; s < sides; ++s) {
        // An end of radius 0 has already closed to a point and needs no cap.
        if (radii.front() > 0) b.Triangle(path[0], at(0, s), at(0, s + 1), startInside);
        if (radii.back() > 0) b.Triangle(path[n - 1], at(n - 1, s), at(n - 1, s + 1), endInside);
    }
    return b.Build();
}

std::shared_ptr<Mesh> Horn(float curl) {
    return Cached("horn" + std::to_string(curl), [curl] {
        std::vector<Vector3> path;
        std::vector<float> radii;
        constexpr int kSteps = 7;
        for (int i = 0; i <= kSteps; ++i) {
            const float u = static_cast<float>(i) / kSteps;
            // The bend grows with the square of u, so the base rises nearly straight and the tip
            // curls most. A curl of 0 gives an upright horn of height 1; a curl of 1 puts the tip
            // near (0.50, 0.70).
            const float bend = curl * u * u;
            path.emplace_back(std::sin(bend) * 0.6f * u, std::cos(bend * 0.8f) * u, 0.0f);
            // Runs from 0.215 at the base to 0.015 at the tip; staying above 0 gives both ends a
            // cap.
            radii.push_back(0.2f * (1.0f - u) + 0.015f);
        }
        return Tube(path, radii, 7);
    });
}

std::shared_ptr<Mesh> Shard(uint32_t seed) {
    return Cached("shard" + std::to_string(seed), [seed] {
        FacetBuilder b;
        constexpr int kCorners = 5;
        std::vector<Vector3> top, bottom;
        for (int i = 0; i < kCorners; ++i) {
            // Each corner strays over at most 60% of its own fifth of the circle, so corners stay
            // in order and neighbours are about 29 to 115 degrees apart. Below half a turn, the
            // origin stays within the outline and can serve as the hint for all faces.
            const float a = kTau * (static_cast<float>(i) + 0.6f * Hash01(seed, i)) / kCorners;
            // The offsets 10 and 20 exceed the corner count, so angle, radius and lift never hash
            // the same i.
            const float r = 0.32f + 0.18f * Hash01(seed, i + 10);
            const float lift = 0.04f * Hash01(seed, i + 20);
            top.emplace_back(r * std::cos(a), 0.1f + lift, r * std::sin(a));
            bottom.emplace_back(r * 0.9f * std::cos(a), -0.1f, r * 0.9f * std::sin(a));
        }
        const Vector3 topCentre(0, 0.13f, 0), bottomCentre(0, -0.1f, 0), inside(0.0f);
        for (int i = 0; i < kCorners; ++i) {
            const int j = (i + 1) % kCorners;
            b.Triangle(topCentre, top[i], top[j], inside);
            b.Triangle(bottomCentre, bottom[i], bottom[j], inside);
            b.Quad(top[i], top[j], bottom[j], bottom[i], inside);
        }
        return b.Build();
    });
}

}  // namespace Platform::MeshKit
