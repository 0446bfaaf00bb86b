// BlobShadow: registration with the renderer's lists.
#include "platform/render/blob_shadow.h"

#include "platform/render/render_registry.h"

namespace Platform {

void BlobShadow::OnEnable() {
    RenderRegistry::Get().shadows.Add(this);
}
void BlobShadow::OnDisable() {
    RenderRegistry::Get().shadows.Remove(this);
}

}  // namespace Platform
