// DirectionalLight: the scene's sun, shining along its node's +z; the first enabled one lights the scene.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/render_registry.h"

namespace Platform {

class DirectionalLight : public Component, public RenderListEntry {
public:
    Color color{1.0f, 0.97f, 0.92f, 1};
    float intensity = 1.0f;

    Vector3 Direction() const;
    static DirectionalLight* Main();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform
