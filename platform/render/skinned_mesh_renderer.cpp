// SkinnedMeshRenderer: its parts, the merged mesh (shared between skins built alike), registration.
#include "platform/render/skinned_mesh_renderer.h"

#include <algorithm>
#include <map>

#include "platform/engine/node.h"
#include "platform/render/mesh_renderer.h"

namespace Platform {
namespace {

// Merged meshes by the meshes they were merged from (ids are never reused), kept while a skin holds
// them: a level's bots share one.
std::map<std::vector<uint64_t>, std::weak_ptr<Mesh>>& SharedMerges() {
    // Weak references, so the map alone never keeps a merge alive; the skins' _merged pointers do.
    static std::map<std::vector<uint64_t>, std::weak_ptr<Mesh>> merges;
    return merges;
}

}  // namespace

// Claims each free renderer by writing this skin and its bone number into it. Release must run
// first: parts still claimed by this skin would otherwise be skipped as taken.
void SkinnedMeshRenderer::Gather() {
    Release();
    std::vector<MeshRenderer*> parts;
    GetNode().GetComponentsInChildren(parts, true);
    for (MeshRenderer* part : parts) {
        if (_bones.size() == kMaxBones) break;
        if (part->_skin.Get()) continue;  // another skin's
        part->_skin = Ref<SkinnedMeshRenderer>(this);
        part->_skinBone = static_cast<uint32_t>(_bones.size());
        _bones.push_back({Ref<MeshRenderer>(part), 0, 0});
    }
    // The merge itself waits for Prepare.
    _stale = true;
}

// A part is let go only if it still points here, so a claim by another skin survives.
void SkinnedMeshRenderer::Release() {
    for (Bone& bone : _bones)
        if (MeshRenderer* part = bone.part.Get(); part && part->_skin.Is(this)) part->_skin.Reset();
    _bones.clear();
    _merged.reset();
}

bool SkinnedMeshRenderer::Prepare() {
    if (!_stale) return _merged != nullptr;
    // Cleared before the work, so a skin with nothing to merge is not tried again until something
    // marks it stale.
    _stale = false;
    std::vector<uint64_t> key;
    key.reserve(_bones.size() * 2);
    size_t vertexCount = 0, indexCount = 0;
    _boneIndexStart.clear();
    for (Bone& bone : _bones) {
        // Index counts of 36, 0 and 24 give starts 0, 36, 36 and a closing 60, so bone b spans
        // entry b to entry b + 1.
        _boneIndexStart.push_back(static_cast<uint32_t>(indexCount));
        const MeshRenderer* part = bone.part.Get();
        const Mesh* mesh = part ? part->mesh.get() : nullptr;
        bone.meshId = mesh ? mesh->Id() : 0;
        bone.meshVersion = mesh ? mesh->Version() : 0;
        // A missing mesh adds 0, 0 instead of being left out, so the key also fixes which bone
        // each mesh belongs to.
        key.push_back(bone.meshId);
        key.push_back(bone.meshVersion);
        if (mesh) {
            vertexCount += mesh->Vertices().size();
            indexCount += mesh->Indices().size();
        }
    }
    _boneIndexStart.push_back(static_cast<uint32_t>(indexCount));
    auto& shared = SharedMerges();
    if (auto found = shared.find(key); found != shared.end())
        _merged = found->second.lock();
    else
        _merged.reset();
    if (_merged) return true;
    if (indexCount == 0) return false;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(vertexCount);
    indices.reserve(indexCount);
    for (size_t b = 0; b < _bones.size(); ++b) {
        const MeshRenderer* part = _bones[b].part.Get();
        if (!part || !part->mesh) continue;
        const auto first = static_cast<uint32_t>(vertices.size());
        for (MeshVertex v : part->mesh->Vertices()) {
            v.bone = static_cast<float>(b);
            vertices.push_back(v);
        }
        // Indices count from the part's own first vertex: after 24 merged vertices, index 0
        // becomes 24.
        for (uint32_t i : part->mesh->Indices()) indices.push_back(first + i);
    }
    _merged = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
    // Dead entries are swept only when a new merge is stored, which keeps the map from growing
    // without end.
    for (auto it = shared.begin(); it != shared.end();) it = it->second.expired() ? shared.erase(it) : ++it;
    shared[std::move(key)] = _merged;
    return true;
}

// A changed mesh only sets _stale here; the merged mesh stays as it is until the next Prepare.
bool SkinnedMeshRenderer::Holds(const MeshRenderer& part, uint32_t bone) {
    if (bone >= _bones.size() || !part.mesh) return false;
    const Bone& b = _bones[bone];
    if (b.meshId == part.mesh->Id() && b.meshVersion == part.mesh->Version()) return true;
    _stale = true;
    return false;
}

void SkinnedMeshRenderer::OnEnable() {
    RenderRegistry::Get().skins.Add(this);
}

void SkinnedMeshRenderer::OnDisable() {
    RenderRegistry::Get().skins.Remove(this);
}

void SkinnedMeshRenderer::OnDestroy() {
    Release();
}

}  // namespace Platform
