// DebugDraw: the running engine's pen state and the hand-off of shapes to the viewer.
#include "tessel/utils/debug_draw.h"

#include "platform/engine/engine.h"

namespace Tessel {
namespace {

struct Pen {
    Platform::Color color{1, 1, 1, 1};
    Platform::Matrix4 matrix{1.0f};
    DebugDraw::Viewer viewer;
};

// Each engine starts with a white pen and no viewer; code with no engine running has a pen of its own.
Pen& ThePen() {
    if (Platform::Engine* engine = Platform::Engine::Current()) return engine->Owned<Pen>();
    static Pen engineLess;
    return engineLess;
}

void Emit(DebugShape shape) {
    Pen& pen = ThePen();
    if (!pen.viewer) return;
    shape.color = pen.color;
    shape.matrix = pen.matrix;
    pen.viewer(shape);
}

}  // namespace

Platform::Color DebugDraw::GetColor() {
    return ThePen().color;
}
void DebugDraw::SetColor(const Platform::Color& color) {
    ThePen().color = color;
}
Platform::Matrix4 DebugDraw::GetMatrix() {
    return ThePen().matrix;
}
void DebugDraw::SetMatrix(const Platform::Matrix4& matrix) {
    ThePen().matrix = matrix;
}

void DebugDraw::Sphere(const Platform::Vector3& center, float radius) {
    DebugShape shape;
    shape.kind = DebugShape::Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    Emit(shape);
}

void DebugDraw::Cube(const Platform::Vector3& center, const Platform::Vector3& size) {
    DebugShape shape;
    shape.kind = DebugShape::Kind::Cube;
    shape.center = center;
    shape.size = size;
    Emit(shape);
}

void DebugDraw::SetViewer(Viewer viewer) {
    ThePen().viewer = std::move(viewer);
}

}  // namespace Tessel
