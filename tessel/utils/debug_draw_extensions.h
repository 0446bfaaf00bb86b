// DebugDrawExtensions: solid debug spheres and boxes in a chosen colour, the pen restored afterwards.
#pragma once

#include <functional>

#include "platform/engine/math.h"
#include "platform/engine/node.h"

namespace Tessel {

// Static helpers that draw in a given colour and then return the pen to its earlier one. Boxes are
// described either by explicit values or by a node, and the node forms end in the overload that
// takes a rotation.
class DebugDrawExtensions {
public:
    // The action runs before this returns, so references it captures need to live only that long;
    // an empty action is skipped.
    static void ActionInRequiredColor(const Platform::Color& color, const std::function<void()>& action);
    static void DrawSphere(const Platform::Vector3& position, float radius, const Platform::Color& color);
    static void DrawCube(const Platform::Vector3& position, const Platform::Vector3& size,
                         const Platform::Color& color);
    static void DrawCube(const Platform::Vector3& position, const Platform::Vector3& size,
                         const Platform::Color& color, const Platform::Quaternion& rotation);
    // Boxes with the node's world scale and rotation.
    static void DrawCube(const Platform::Node& node, const Platform::Color& color);
    static void DrawCube(const Platform::Node& node, const Platform::Color& color,
                         const Platform::Vector3& localOffset);
    static void DrawCube(const Platform::Node& node, const Platform::Color& color,
                         const Platform::Vector3& localOffset, const Platform::Vector3& scaleMultiplier);
    // Argument order picks the meaning: a lone vector before the colour multiplies the scale, one
    // after it is an offset.
    static void DrawCube(const Platform::Node& node, const Platform::Vector3& scaleMultiplier,
                         const Platform::Color& color);
};

}  // namespace Tessel
