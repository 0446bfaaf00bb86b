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
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh(std::move(mesh)), material(std::move(material)) {}
    MeshRenderer(PrimitiveType type, Color color)
        : mesh(ProceduralMeshes::Shared(type)), material(Material::Lit(color)) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class SkinnedMeshRenderer;
    friend class Renderer;
    // The skin that draws this part, and its bone there (see SkinnedMeshRenderer).
    Ref<SkinnedMeshRenderer> _skin;
    uint32_t _skinBone = 0;
};

}  // namespace Platform
