// DebugDrawExtensions: each shape drawn with the pen set for it and put back as it was.
#include "tessel/utils/debug_draw_extensions.h"

#include "tessel/utils/debug_draw.h"

namespace Tessel {

// Draws shapes through DebugDraw's shared pen and puts the pen back afterwards.
// ActionInRequiredColor saves the colour, sets the requested one, runs the action if there is one
// and restores the saved colour; the sphere and box helpers all pass through it. The rotated box
// also swaps the pen's matrix inside that action, and the node overloads reduce to it by handing
// over the node's position, scale and rotation.
void DebugDrawExtensions::ActionInRequiredColor(const Platform::Color& color,
                                                const std::function<void()>& action) {
    const Platform::Color saved = DebugDraw::GetColor();
    DebugDraw::SetColor(color);
    if (action) action();
    DebugDraw::SetColor(saved);
}

void DebugDrawExtensions::DrawSphere(const Platform::Vector3& position, float radius,
                                     const Platform::Color& color) {
    ActionInRequiredColor(color, [&] { DebugDraw::Sphere(position, radius); });
}

// The pen's matrix is left alone here, so the shape carries whatever matrix the caller had set.
void DebugDrawExtensions::DrawCube(const Platform::Vector3& position, const Platform::Vector3& size,
                                   const Platform::Color& color) {
    ActionInRequiredColor(color, [&] { DebugDraw::Cube(position, size); });
}

void DebugDrawExtensions::DrawCube(const Platform::Vector3& position, const Platform::Vector3& size,
                                   const Platform::Color& color, const Platform::Quaternion& rotation) {
    ActionInRequiredColor(color, [&] {
        const Platform::Matrix4 saved = DebugDraw::GetMatrix();
        // The rotation applies first, about the box's own centre, and the translation second; the
        // other order would swing the box around the origin. This replaces the caller's matrix
        // instead of combining with it.
        DebugDraw::SetMatrix(glm::translate(Platform::Matrix4(1.0f), position) * glm::mat4_cast(rotation));
        // The centre is zero because the matrix already holds the position; passing it again would
        // shift the box twice.
        DebugDraw::Cube(Platform::Vector3(0.0f), size);
        DebugDraw::SetMatrix(saved);
    });
}

void DebugDrawExtensions::DrawCube(const Platform::Node& node, const Platform::Color& color) {
    DrawCube(node.Position(), node.LossyScale(), color, node.Rotation());
}

void DebugDrawExtensions::DrawCube(const Platform::Node& node, const Platform::Color& color,
                                   const Platform::Vector3& localOffset) {
    // The offset is given in the node's local space, so it must be transformed before it can serve
    // as a position.
    DrawCube(node.TransformPoint(localOffset), node.LossyScale(), color, node.Rotation());
}

void DebugDrawExtensions::DrawCube(const Platform::Node& node, const Platform::Color& color,
                                   const Platform::Vector3& localOffset,
                                   const Platform::Vector3& scaleMultiplier) {
    // The product is taken per axis: scale (2, 1, 1) with multiplier (1, 3, 1) gives size (2, 3,
    // 1).
    DrawCube(node.TransformPoint(localOffset), node.LossyScale() * scaleMultiplier, color, node.Rotation());
}

void DebugDrawExtensions::DrawCube(const Platform::Node& node, const Platform::Vector3& scaleMultiplier,
                                   const Platform::Color& color) {
    DrawCube(node.Position(), node.LossyScale() * scaleMultiplier, color, node.Rotation());
}

}  // namespace Tessel
