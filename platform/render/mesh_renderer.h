// MeshRenderer: draws a mesh at its node's pose with a material.
#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/procedural_meshes.h"
#include "platform/render/render_registry.h"

namespace Platform {

class SkinnedMeshRenderer;

class MeshRenderer : public Component, public RenderListEntry {
    // The skin's bone for this part (see SkinnedMeshRenderer); first, in the four bytes after the
    // list entry, where it adds nothing to the component's size.
    uint32_t _skinBone = 0;

public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}
    // The mesh is shared by type, so calling Set on it changes every renderer holding that
    // primitive, while the material is made anew for this renderer.
    MeshRenderer(PrimitiveType type, Color color)
        : mesh(ProceduralMeshes::Shared(type)), material(Material::Lit(color)) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class SkinnedMeshRenderer;
    friend class Renderer;
    // The skin that draws this part (see SkinnedMeshRenderer).
    Ref<SkinnedMeshRenderer> _skin;
};

}  // namespace Platform
