// Look building blocks: per-look materials, mesh parts on child nodes, colour mixing.
#include "game/art/look_parts.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"

namespace Game {

using Platform::Color;
using Platform::Material;
using Platform::ShadingMode;

// A linear search compares each kept material's present mode and main colour, so equal requests
// share one object and recolouring it shows on every part that holds it. A material whose main
// colour was changed is no longer found under the old one, and the next request for that colour
// makes a new material.
std::shared_ptr<Material> Paint::Get(ShadingMode mode, const Color& color) {
    for (const auto& m : _all)
        if (m->Mode() == mode && m->MainColor() == color) return m;
    _all.push_back(std::make_shared<Material>(mode, color));
    return _all.back();
}

std::shared_ptr<Material> Paint::Lit(const Color& color) {
    return Get(ShadingMode::Lit, color);
}
std::shared_ptr<Material> Paint::Unlit(const Color& color) {
    return Get(ShadingMode::Unlit, color);
}
std::shared_ptr<Material> Paint::Glass(const Color& color) {
    return Get(ShadingMode::Transparent, color);
}

Platform::Node* AddPart(Platform::Node& parent, std::string name, std::shared_ptr<Platform::Mesh> mesh,
                        std::shared_ptr<Material> material, const Platform::Vector3& position,
                        const Platform::Vector3& scale, const Platform::Vector3& eulerDegrees) {
    // The scale is set here and not in AddPivot, so pivots keep their scale and a part's scale
    // also stretches nodes hung below it.
    Platform::Node* node = AddPivot(parent, std::move(name), position, eulerDegrees);
    node->SetLocalScale(scale);
    node->AddComponent<Platform::MeshRenderer>(std::move(mesh), std::move(material));
    return node;
}

Platform::Node* AddPivot(Platform::Node& parent, std::string name, const Platform::Vector3& position,
                         const Platform::Vector3& eulerDegrees) {
    Platform::Node* node = Platform::CreateNode(std::move(name), &parent);
    // The layer is copied once, so the parent needs its layer before children are added.
    node->SetLayer(parent.Layer());
    node->SetLocalPosition(position);
    node->SetLocalRotation(Platform::EulerDegrees(eulerDegrees));
    return node;
}

namespace Colors {

Color Mix(const Color& a, const Color& b, float t) {
    return {Platform::Lerp(a.r, b.r, t), Platform::Lerp(a.g, b.g, t), Platform::Lerp(a.b, b.b, t),
            Platform::Lerp(a.a, b.a, t)};
}

// Mixing towards white also pulls alpha towards 1: at amount 0.5 an alpha of 0.5 would become
// 0.75, so the old alpha is put back.
Color Lighter(const Color& c, float amount) {
    return WithAlpha(Mix(c, kWhite, amount), c.a);
}

// The clamp turns an amount above 1 into black and leaves the colour unchanged for a negative one;
// 0.25 keeps 75% of each channel.
Color Darker(const Color& c, float amount) {
    const float k = std::clamp(1.0f - amount, 0.0f, 1.0f);
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color WithAlpha(const Color& c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

}  // namespace Colors

}  // namespace Game
