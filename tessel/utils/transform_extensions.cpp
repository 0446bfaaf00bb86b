// TransformExtensions: root and children lookups and single-coordinate world position changes.
#include "tessel/utils/transform_extensions.h"

namespace Tessel {
namespace {

// Climbs to a node's topmost ancestor, returns its children and edits single coordinates of its
// position. Every setter and mover hands a small lambda to Change, which reads the position into a
// local copy, lets the lambda alter it and writes the whole vector back once; coordinates the
// lambda leaves alone go back as they were read.
template <class F>
void Change(Platform::Node& node, F&& change) {
    Platform::Vector3 p = node.Position();
    change(p);
    node.SetPosition(p);
}

}  // namespace

// A node without a parent is its own root: the loop then never runs and the result refers to the
// argument itself.
Platform::Node& TransformExtensions::GetRoot(Platform::Node& node) {
    Platform::Node* n = &node;
    while (n->Parent()) n = n->Parent();
    return *n;
}

std::vector<Platform::Node*> TransformExtensions::GetChildren(const Platform::Node& node) {
    return node.Children();
}

void TransformExtensions::SetX(Platform::Node& node, float v) {
    Change(node, [v](auto& p) { p.x = v; });
}
void TransformExtensions::SetY(Platform::Node& node, float v) {
    Change(node, [v](auto& p) { p.y = v; });
}
void TransformExtensions::SetZ(Platform::Node& node, float v) {
    Change(node, [v](auto& p) { p.z = v; });
}
void TransformExtensions::MoveX(Platform::Node& node, float d) {
    Change(node, [d](auto& p) { p.x += d; });
}
void TransformExtensions::MoveY(Platform::Node& node, float d) {
    Change(node, [d](auto& p) { p.y += d; });
}
void TransformExtensions::MoveZ(Platform::Node& node, float d) {
    Change(node, [d](auto& p) { p.z += d; });
}

void TransformExtensions::SetXY(Platform::Node& node, Platform::Vector2 xy) {
    Change(node, [xy](auto& p) {
        p.x = xy.x;
        p.y = xy.y;
    });
}

void TransformExtensions::MoveXY(Platform::Node& node, Platform::Vector2 xy) {
    Change(node, [xy](auto& p) {
        p.x += xy.x;
        p.y += xy.y;
    });
}

}  // namespace Tessel
