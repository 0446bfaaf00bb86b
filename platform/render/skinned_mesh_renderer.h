// SkinnedMeshRenderer: draws the mesh renderers below its node (its parts) in one draw, their meshes
// merged into one whose vertices name their part, each part posed on the GPU by its own node's matrix
// and coloured by its own material.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/render/mesh.h"
#include "platform/render/render_registry.h"

namespace Platform {

class MeshRenderer;

// A part stays a mesh renderer of its own: its node, material, mesh and enabled state are read every
// frame, so whatever moves, tints, swaps or hides a part shows exactly as before. A part not shown
// (disabled, inactive, destroyed, or transparent, which is drawn on its own, sorted) takes an empty
// pose. A part whose mesh changes is drawn on its own until the merged mesh is made again, on the
// next frame. Skins built alike share one merged mesh.
class SkinnedMeshRenderer : public Component, public RenderListEntry {
public:
    // Parts beyond this many are left to draw on their own.
    static constexpr size_t kMaxBones = 128;

    // Takes the mesh renderers below this node (active or not, in tree order) as its parts, in place
    // of any it had. Mesh renderers added later draw on their own until Gather runs again.
    void Gather();
    size_t BoneCount() const { return _bones.size(); }
    // The merged mesh, made on the first frame that draws it.
    const Mesh* MergedMesh() const { return _merged.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Renderer;
    struct Bone {
        Ref<MeshRenderer> part;
        uint64_t meshId = 0;  // of the mesh merged for it (0: none)
        uint64_t meshVersion = 0;
    };
    void Release();
    // Makes the merged mesh again if a part's mesh changed; false when there is nothing to draw.
    bool Prepare();
    // Whether this frame's pose block holds `part` at `bone`: a part whose mesh is not the merged one
    // marks the skin for remaking and is drawn on its own.
    bool Holds(const MeshRenderer& part, uint32_t bone);

    std::vector<Bone> _bones;
    std::shared_ptr<Mesh> _merged;
    // Where each bone's triangles start in the merged mesh, and where the last one's end.
    std::vector<uint32_t> _boneIndexStart;
    bool _stale = true;
    // The renderer's, per frame: the frame that reserved the pose block, where it starts, the first
    // place a part of it came in the frame's mesh order, and the first and last bone shown.
    int _frame = -1;
    uint32_t _poseBase = 0;
    uint32_t _firstSeen = 0;
    uint32_t _firstBoneShown = 0;
    uint32_t _lastBoneShown = 0;
};

}  // namespace Platform
