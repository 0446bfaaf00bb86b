// DebugDraw: the debug-shape pen (colour and matrix) and where its shapes go; nowhere unless a viewer
// listens.
#pragma once

#include <functional>

#include "platform/engine/math.h"

namespace Tessel {

struct DebugShape {
    enum class Kind { Sphere, Cube };
    Kind kind = Kind::Cube;
    Platform::Vector3 center{0.0f};
    Platform::Vector3 size{0.0f};  // cubes
    float radius = 0;              // spheres
    Platform::Color color;
    Platform::Matrix4 matrix{1.0f};  // the pen's matrix when the shape was drawn
};

class DebugDraw {
public:
    using Viewer = std::function<void(const DebugShape&)>;

    static Platform::Color GetColor();
    static void SetColor(const Platform::Color& color);
    static Platform::Matrix4 GetMatrix();
    static void SetMatrix(const Platform::Matrix4& matrix);

    static void Sphere(const Platform::Vector3& center, float radius);
    static void Cube(const Platform::Vector3& center, const Platform::Vector3& size);

    // The viewer that shows the shapes (an editor overlay); none on devices, where drawing costs nothing.
    static void SetViewer(Viewer viewer);
};

}  // namespace Tessel
