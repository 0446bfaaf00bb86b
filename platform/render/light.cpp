// DirectionalLight: registration and direction.
#include "platform/render/light.h"

#include "platform/engine/node.h"
#include "platform/render/render_registry.h"

namespace Platform {

// Lists each light in the registry while it is enabled and takes the front of that list as the
// main one, so Main gives null when the list is empty.
Vector3 DirectionalLight::Direction() const {
    return SafeNormalize(GetNode().Forward());
}

DirectionalLight* DirectionalLight::Main() {
    const auto& lights = RenderRegistry::Get().lights.Items();
    return lights.empty() ? nullptr : lights.front();
}

void DirectionalLight::OnEnable() {
    RenderRegistry::Get().lights.Add(this);
}
void DirectionalLight::OnDisable() {
    RenderRegistry::Get().lights.Remove(this);
}

}  // namespace Platform
