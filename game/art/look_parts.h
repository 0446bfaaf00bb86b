// Building blocks shared by the look builders: a look's own materials, mesh parts hung on nodes,
// and colour arithmetic.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/node.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace Game {

// The materials of one look. Each look gets its own, so a flash or a tint on one fighter never
// shows on another; within a look one colour is one material.
class Paint {
public:
    std::shared_ptr<Platform::Material> Lit(const Platform::Color& color);
    std::shared_ptr<Platform::Material> Unlit(const Platform::Color& color);
    std::shared_ptr<Platform::Material> Glass(const Platform::Color& color);
    const std::vector<std::shared_ptr<Platform::Material>>& All() const { return _all; }

private:
    std::shared_ptr<Platform::Material> Get(Platform::ShadingMode mode, const Platform::Color& color);
    std::vector<std::shared_ptr<Platform::Material>> _all;
};

// A child node of `parent` carrying the mesh, placed, turned (Euler degrees) and scaled in the
// parent's space.
Platform::Node* AddPart(Platform::Node& parent, std::string name, std::shared_ptr<Platform::Mesh> mesh,
                        std::shared_ptr<Platform::Material> material, const Platform::Vector3& position,
                        const Platform::Vector3& scale, const Platform::Vector3& eulerDegrees = {0, 0, 0});
// An empty child node, placed in the parent's space.
Platform::Node* AddPivot(Platform::Node& parent, std::string name, const Platform::Vector3& position,
                         const Platform::Vector3& eulerDegrees = {0, 0, 0});

namespace Colors {
Platform::Color Mix(const Platform::Color& a, const Platform::Color& b, float t);
Platform::Color Lighter(const Platform::Color& c, float amount);
Platform::Color Darker(const Platform::Color& c, float amount);
Platform::Color WithAlpha(const Platform::Color& c, float alpha);
inline constexpr Platform::Color kWhite{1, 1, 1, 1};
inline constexpr Platform::Color kSnow{0.96f, 0.98f, 1.0f, 1};
inline constexpr Platform::Color kCoal{0.10f, 0.10f, 0.12f, 1};
inline constexpr Platform::Color kGold{1.0f, 0.80f, 0.22f, 1};
inline constexpr Platform::Color kCarrot{1.0f, 0.52f, 0.12f, 1};
inline constexpr Platform::Color kTwig{0.42f, 0.28f, 0.16f, 1};
}  // namespace Colors

}  // namespace Game
