// BlobShadow: a soft dark disc on the ground under its node, the cheap shadow of fighters and pickups.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/render_registry.h"

namespace Platform {

class BlobShadow : public Component, public RenderListEntry {
public:
    float radius = 0.5f;
    float opacity = 0.45f;
    // Height of the ground the disc lies on (slightly above, so it never fights the ground's depth).
    float groundHeight = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform
