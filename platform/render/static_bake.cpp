// BakeStatic: scenery merged into one mesh per material, shared between trees baked alike.
#include "platform/render/static_bake.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"

namespace Platform {

namespace {

// Baked meshes by key, kept only while some tree still hangs them.
std::unordered_map<std::string, std::vector<std::weak_ptr<Mesh>>>& SharedBakes() {
    static std::unordered_map<std::string, std::vector<std::weak_ptr<Mesh>>> bakes;
    return bakes;
}

// The parts that share one material object. The counts are summed while grouping; Merge reserves
// by them and FindShared checks a shared bake against them.
struct BakeGroup {
    std::shared_ptr<Material> material;
    std::vector<MeshRenderer*> parts;
    size_t vertexCount = 0;
    size_t indexCount = 0;
};

std::shared_ptr<Mesh> Merge(const BakeGroup& group, const Matrix4& toRoot) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(group.vertexCount);
    indices.reserve(group.indexCount);
    for (const MeshRenderer* r : group.parts) {
        // Vertices end up in the root's space, so the baked mesh follows the root and fits another
        // root placed elsewhere.
        const Matrix4 transform = toRoot * r->GetNode().LocalToWorld();
        // The inverse transpose keeps normals upright on unevenly scaled parts: a scale of (2, 1,
        // 1) turns the normal (1, 1, 0) into (0.5, 1, 0) before it is normalized.
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(transform)));
        const auto first = static_cast<uint32_t>(vertices.size());
        for (const MeshVertex& v : r->mesh->Vertices())
            vertices.push_back(
                {Vector3(transform * Vector4(v.position, 1.0f)), SafeNormalize(normals * v.normal)});
        for (uint32_t i : r->mesh->Indices()) indices.push_back(first + i);
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

// The meshes baked before under `key`, if they are still alive and were baked from groups of these
// sizes; empty otherwise.
std::vector<std::shared_ptr<Mesh>> FindShared(const std::string& key, const std::vector<BakeGroup>& groups) {
    std::vector<std::shared_ptr<Mesh>> meshes;
    if (key.empty()) return meshes;
    const auto found = SharedBakes().find(key);
    if (found == SharedBakes().end() || found->second.size() != groups.size()) return meshes;
    // Meshes and groups are paired by position. One dead or differently sized mesh rejects the
    // whole set, and the caller then merges everything anew.
    for (size_t i = 0; i < groups.size(); ++i) {
        std::shared_ptr<Mesh> mesh = found->second[i].lock();
        if (!mesh || mesh->Vertices().size() != groups[i].vertexCount ||
            mesh->Indices().size() != groups[i].indexCount)
            return {};
        meshes.push_back(std::move(mesh));
    }
    return meshes;
}

// A child of `parent` named "Baked", on its layer, where the parent stands.
Node* AddBakedNode(Node& parent) {
    Node* node = CreateNode("Baked", &parent);
    node->SetLayer(parent.Layer());
    node->SetLocalPosition({0, 0, 0});
    node->SetLocalRotation(EulerDegrees({0, 0, 0}));
    node->SetLocalScale(Vector3(1.0f));
    return node;
}

}  // namespace

// Groups the renderers, finds or merges their meshes, and only then removes the old nodes and
// hangs the new ones.
void BakeStatic(Node& root, const std::string& shareKey) {
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    std::vector<BakeGroup> groups;
    std::vector<Node*> baked;
    for (MeshRenderer* r : renderers) {
        // The root's own mesh stays out: the root is not removed, and the climb to a direct child
        // below would never meet it.
        if (!r->mesh || !r->material || &r->GetNode() == &root) continue;
        // Groups stand in the order their materials are first met, which is the order shared
        // meshes are stored in.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const BakeGroup& g) { return g.material == r->material; });
        if (group == groups.end()) group = groups.insert(groups.end(), BakeGroup{r->material, {}, 0, 0});
        group->parts.push_back(r);
        group->vertexCount += r->mesh->Vertices().size();
        group->indexCount += r->mesh->Indices().size();
        Node* top = &r->GetNode();
        while (top->Parent() != &root) top = top->Parent();
        // Several parts may hang below one child of the root, which must be destroyed just once.
        if (std::find(baked.begin(), baked.end(), top) == baked.end()) baked.push_back(top);
    }
    std::vector<std::shared_ptr<Mesh>> meshes = FindShared(shareKey, groups);
    if (meshes.empty()) {
        const Matrix4 toRoot = root.WorldToLocal();
        for (const BakeGroup& g : groups) meshes.push_back(Merge(g, toRoot));
        if (!shareKey.empty()) SharedBakes()[shareKey].assign(meshes.begin(), meshes.end());
    }
    // The groups' renderer pointers dangle from here on; only their materials, held by shared
    // pointers, are used below.
    for (Node* node : baked) DestroyImmediate(node);
    Node* holder = AddBakedNode(root);
    for (size_t i = 0; i < groups.size(); ++i)
        AddBakedNode(*holder)->AddComponent<MeshRenderer>(std::move(meshes[i]), groups[i].material);
}

}  // namespace Platform
