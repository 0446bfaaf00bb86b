// LineRenderer: a polyline of world-unit width, drawn as a ribbon that faces the camera, coloured by
// its material's "_Color".
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/material.h"
#include "platform/render/render_registry.h"

namespace Platform {

class LineRenderer : public Component, public RenderListEntry {
public:
    LineRenderer();

    // Unlit and transparent, white, unless replaced.
    std::shared_ptr<Material> material;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    // Off: positions are in the node's local space.
    bool useWorldSpace = true;

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (read: zero), as a scene's wiring may be shorter than asked.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions) { _positions = positions; }
    void SetWidth(float width) { startWidth = endWidth = width; }
    // The point in world space, whatever the space the positions are kept in.
    Vector3 WorldPosition(int index) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vector3> _positions;
};

}  // namespace Platform
