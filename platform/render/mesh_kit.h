// The low-poly, flat-shaded shapes every look is built from: each made once and shared by every look.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh.h"

namespace Platform::MeshKit {

// Unit shapes fit the box from -0.5 to 0.5 on each axis unless told otherwise; a look scales its
// node to size them, so one mesh serves every size and one upload serves every copy.
std::shared_ptr<Platform::Mesh> Ball();        // faceted sphere, diameter 1
std::shared_ptr<Platform::Mesh> Pebble();      // a coarser one for hands, boots and caps of snow
std::shared_ptr<Platform::Mesh> Bead();        // the coarsest, for the few pixels of an eye or a button
std::shared_ptr<Platform::Mesh> SmoothBall();  // a rounder, softly shaded sphere (snow)
std::shared_ptr<Platform::Mesh> Cube();
std::shared_ptr<Platform::Mesh> Drum();     // cylinder, diameter 1, height 1, axis y
std::shared_ptr<Platform::Mesh> Spike();    // cone, base diameter 1, height 1, apex at +y
std::shared_ptr<Platform::Mesh> Capsule();  // diameter 0.5, height 1, axis y
// A torus in the xz plane with outer diameter 1; `tube` is the tube's diameter.
std::shared_ptr<Platform::Mesh> Ring(float tube);
// A flat star in the xy plane (outer diameter 1) extruded from z -0.5 to 0.5.
std::shared_ptr<Platform::Mesh> Star(int points, float innerRatio);
// A stone of radius 0.5; the same seed always gives the same stone.
std::shared_ptr<Platform::Mesh> Stone(uint32_t seed, float roughness);
// A crystal of radius 0.5 and height 1 standing on y = 0, pointed at both ends.
std::shared_ptr<Platform::Mesh> Gem(int sides);
// A tapered horn of length about 1 rising from the origin along +y and curling towards +x.
std::shared_ptr<Platform::Mesh> Horn(float curl);
// A shard: a flat irregular slab of ice, about 1 across and 0.2 thick, lying on the xz plane.
std::shared_ptr<Platform::Mesh> Shard(uint32_t seed);

// A tube along `path` with a radius per point, closed at both ends; faceted.
std::shared_ptr<Platform::Mesh> Tube(const std::vector<Platform::Vector3>& path,
                                     const std::vector<float>& radii, int sides);
// The same triangles with one normal per face: the flat-shaded toy look.
std::shared_ptr<Platform::Mesh> Faceted(const Platform::Mesh& smooth);
// The mesh kept under `key`, built by `make` the first time.
std::shared_ptr<Platform::Mesh> Cached(const std::string& key,
                                       const std::function<std::shared_ptr<Platform::Mesh>()>& make);

}  // namespace Platform::MeshKit
