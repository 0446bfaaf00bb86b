// TextMesh: registration with the renderer's lists.
#include "platform/render/text_mesh.h"

#include "platform/render/render_registry.h"

namespace Platform {

// Out of line on purpose: inlined into a caller with a literal, GCC 12 misreports the copy (-Wrestrict).
void TextMesh::SetText(std::string_view text) {
    _text.assign(text.data(), text.size());
}

void TextMesh::OnEnable() {
    RenderRegistry::Get().texts.Add(this);
}
void TextMesh::OnDisable() {
    RenderRegistry::Get().texts.Remove(this);
}

}  // namespace Platform
