// Look building blocks: per-look materials, mesh parts on child nodes, colour mixing.
#include "game/art/look_parts.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"

namespace Game {

using Platform::Color;
using Platform::Material;
using Platform::ShadingMode;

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
    Platform::Node* node = AddPivot(parent, std::move(name), position, eulerDegrees);
    node->SetLocalScale(scale);
    node->AddComponent<Platform::MeshRenderer>(std::move(mesh), std::move(material));
    return node;
}

Platform::Node* AddPivot(Platform::Node& parent, std::string name, const Platform::Vector3& position,
                         const Platform::Vector3& eulerDegrees) {
    Platform::Node* node = Platform::CreateNode(std::move(name), &parent);
    node->SetLayer(parent.Layer());
    node->SetLocalPosition(position);
    node->SetLocalRotation(Platform::EulerDegrees(eulerDegrees));
    return node;
}

namespace {

// Baked meshes by key, kept only while some tree still hangs them.
std::unordered_map<std::string, std::vector<std::weak_ptr<Platform::Mesh>>>& SharedBakes() {
    static std::unordered_map<std::string, std::vector<std::weak_ptr<Platform::Mesh>>> bakes;
    return bakes;
}

struct BakeGroup {
    std::shared_ptr<Material> material;
    std::vector<Platform::MeshRenderer*> parts;
    size_t vertexCount = 0;
    size_t indexCount = 0;
};

std::shared_ptr<Platform::Mesh> Merge(const BakeGroup& group, const Platform::Matrix4& toRoot) {
    std::vector<Platform::MeshVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(group.vertexCount);
    indices.reserve(group.indexCount);
    for (const Platform::MeshRenderer* r : group.parts) {
        const Platform::Matrix4 transform = toRoot * r->GetNode().LocalToWorld();
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(transform)));
        const auto first = static_cast<uint32_t>(vertices.size());
        for (const Platform::MeshVertex& v : r->mesh->Vertices())
            vertices.push_back({Platform::Vector3(transform * Platform::Vector4(v.position, 1.0f)),
                                Platform::SafeNormalize(normals * v.normal)});
        for (uint32_t i : r->mesh->Indices()) indices.push_back(first + i);
    }
    return std::make_shared<Platform::Mesh>(std::move(vertices), std::move(indices));
}

// The meshes baked before under `key`, if they are still alive and were baked from groups of these
// sizes; empty otherwise.
std::vector<std::shared_ptr<Platform::Mesh>> FindShared(const std::string& key,
                                                        const std::vector<BakeGroup>& groups) {
    std::vector<std::shared_ptr<Platform::Mesh>> meshes;
    if (key.empty()) return meshes;
    const auto found = SharedBakes().find(key);
    if (found == SharedBakes().end() || found->second.size() != groups.size()) return meshes;
    for (size_t i = 0; i < groups.size(); ++i) {
        std::shared_ptr<Platform::Mesh> mesh = found->second[i].lock();
        if (!mesh || mesh->Vertices().size() != groups[i].vertexCount ||
            mesh->Indices().size() != groups[i].indexCount)
            return {};
        meshes.push_back(std::move(mesh));
    }
    return meshes;
}

}  // namespace

void BakeStatic(Platform::Node& root, const std::string& shareKey) {
    std::vector<Platform::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    std::vector<BakeGroup> groups;
    std::vector<Platform::Node*> baked;
    for (Platform::MeshRenderer* r : renderers) {
        if (!r->mesh || !r->material || &r->GetNode() == &root) continue;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const BakeGroup& g) { return g.material == r->material; });
        if (group == groups.end()) group = groups.insert(groups.end(), BakeGroup{r->material, {}, 0, 0});
        group->parts.push_back(r);
        group->vertexCount += r->mesh->Vertices().size();
        group->indexCount += r->mesh->Indices().size();
        Platform::Node* top = &r->GetNode();
        while (top->Parent() != &root) top = top->Parent();
        if (std::find(baked.begin(), baked.end(), top) == baked.end()) baked.push_back(top);
    }
    std::vector<std::shared_ptr<Platform::Mesh>> meshes = FindShared(shareKey, groups);
    if (meshes.empty()) {
        const Platform::Matrix4 toRoot = root.WorldToLocal();
        for (const BakeGroup& g : groups) meshes.push_back(Merge(g, toRoot));
        if (!shareKey.empty()) SharedBakes()[shareKey].assign(meshes.begin(), meshes.end());
    }
    for (Platform::Node* node : baked) Platform::DestroyImmediate(node);
    Platform::Node* holder = AddPivot(root, "Baked", {0, 0, 0});
    for (size_t i = 0; i < groups.size(); ++i)
        AddPart(*holder, "Baked", std::move(meshes[i]), groups[i].material, {0, 0, 0},
                Platform::Vector3(1.0f));
}

namespace Colors {

Color Mix(const Color& a, const Color& b, float t) {
    return {Platform::Lerp(a.r, b.r, t), Platform::Lerp(a.g, b.g, t), Platform::Lerp(a.b, b.b, t),
            Platform::Lerp(a.a, b.a, t)};
}

Color Lighter(const Color& c, float amount) {
    return WithAlpha(Mix(c, kWhite, amount), c.a);
}

Color Darker(const Color& c, float amount) {
    const float k = std::clamp(1.0f - amount, 0.0f, 1.0f);
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color WithAlpha(const Color& c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

}  // namespace Colors

}  // namespace Game
