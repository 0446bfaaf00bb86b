// TextMesh: registration with the renderer's lists.
#include "platform/render/text_mesh.h"

#include "platform/render/render_registry.h"

namespace Platform {

void TextMesh::OnEnable() {
    RenderRegistry::Get().texts.Add(this);
}
void TextMesh::OnDisable() {
    RenderRegistry::Get().texts.Remove(this);
}

}  // namespace Platform
