// LineRenderer: positions and registration; the renderer builds the ribbon each frame.
#include "platform/render/line_renderer.h"

#include "platform/engine/node.h"
#include "platform/render/render_registry.h"

namespace Platform {

// Keeps the points of a polyline and lists the component for drawing while it is enabled; a new
// line starts with two points at zero.
LineRenderer::LineRenderer() : material(Material::Transparent({1, 1, 1, 1})), _positions(2, Vector3(0.0f)) {}

void LineRenderer::SetPositionCount(int count) {
    // Growing keeps the existing points and appends zeros; a negative count empties the line.
    _positions.resize(static_cast<size_t>(std::max(0, count)), Vector3(0.0f));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= PositionCount()) return;
    _positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return Vector3(0.0f);
    return _positions[static_cast<size_t>(index)];
}

Vector3 LineRenderer::WorldPosition(int index) const {
    const Vector3 p = GetPosition(index);
    // In local space an out-of-range index gives the transformed zero, not the world origin.
    return useWorldSpace ? p : GetNode().TransformPoint(p);
}

void LineRenderer::OnEnable() {
    RenderRegistry::Get().lines.Add(this);
}
void LineRenderer::OnDisable() {
    RenderRegistry::Get().lines.Remove(this);
}

}  // namespace Platform
