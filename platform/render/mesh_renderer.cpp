// MeshRenderer: registration with the renderer's lists.
#include "platform/render/mesh_renderer.h"

#include "platform/render/render_registry.h"

namespace Platform {

void MeshRenderer::OnEnable() {
    RenderRegistry::Get().meshes.Add(this);
}
void MeshRenderer::OnDisable() {
    RenderRegistry::Get().meshes.Remove(this);
}

}  // namespace Platform
