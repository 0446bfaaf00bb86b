// DebugDrawExtensions: each shape reaches the viewer in its colour and pose, and the pen is put back.
#include "tessel/utils/debug_draw.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/engine_fixture.h"
#include "tessel/utils/debug_draw_extensions.h"

namespace {

using Platform::Color;
using Platform::Vector3;
using Tessel::DebugDraw;
using Tessel::DebugDrawExtensions;
using Tessel::DebugShape;

class DebugDrawTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        DebugDraw::SetColor(penColor);
        DebugDraw::SetViewer([this](const DebugShape& s) { shapes.push_back(s); });
    }
    void TearDown() override {
        DebugDraw::SetViewer(nullptr);
        EngineFixture::TearDown();
    }
    // Where the shape's centre lands in the world.
    static Vector3 WorldCenter(const DebugShape& s) { return Vector3(s.matrix * glm::vec4(s.center, 1)); }

    const Color penColor{0.5f, 0.5f, 0.5f, 1};
    const Color red{1, 0, 0, 1};
    std::vector<DebugShape> shapes;
};

TEST_F(DebugDrawTest, ShapesTakeTheRequiredColourAndThePenIsRestored) {
    Color inside;
    DebugDrawExtensions::ActionInRequiredColor(red, [&] { inside = DebugDraw::GetColor(); });
    EXPECT_EQ(inside, red);
    DebugDrawExtensions::DrawSphere({1, 2, 3}, 0.5f, red);
    DebugDrawExtensions::DrawCube({0, 1, 0}, {2, 2, 2}, red);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].kind, DebugShape::Kind::Sphere);
    EXPECT_EQ(shapes[0].radius, 0.5f);
    EXPECT_EQ(shapes[1].kind, DebugShape::Kind::Cube);
    EXPECT_EQ(shapes[1].center, Vector3(0, 1, 0));
    for (const auto& s : shapes) EXPECT_EQ(s.color, red);
    EXPECT_EQ(DebugDraw::GetColor(), penColor);
}

TEST_F(DebugDrawTest, NodeBoxesFollowTheNodesPoseScaleAndOffset) {
    Platform::Node* node = Platform::CreateNode("Box");
    node->SetPosition({10, 0, 0});
    node->SetRotation(Platform::EulerDegrees(0, 90, 0));
    node->SetLocalScale({2, 3, 4});

    DebugDrawExtensions::DrawCube(*node, red);
    DebugDrawExtensions::DrawCube(*node, red, Vector3(1, 0, 0));
    DebugDrawExtensions::DrawCube(*node, red, Vector3(1, 0, 0), Vector3(0.5f));
    DebugDrawExtensions::DrawCube(*node, Vector3(2.0f), red);
    ASSERT_EQ(shapes.size(), 4u);

    EXPECT_NEAR(glm::distance(WorldCenter(shapes[0]), Vector3(10, 0, 0)), 0, 1e-4f);
    EXPECT_EQ(shapes[0].size, Vector3(2, 3, 4));
    // The offset is local: one unit along the node's x (scaled by 2, turned to -z by the yaw).
    EXPECT_NEAR(glm::distance(WorldCenter(shapes[1]), node->TransformPoint({1, 0, 0})), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(WorldCenter(shapes[1]), Vector3(10, 0, -2)), 0, 1e-4f);
    EXPECT_EQ(shapes[2].size, Vector3(1, 1.5f, 2));
    EXPECT_EQ(shapes[3].size, Vector3(4, 6, 8));
    // The box is turned with the node: its local x axis points along the node's right.
    const Vector3 axis = Vector3(shapes[0].matrix * glm::vec4(1, 0, 0, 0));
    EXPECT_NEAR(glm::distance(axis, node->Right()), 0, 1e-4f);
    EXPECT_EQ(DebugDraw::GetMatrix(), Platform::Matrix4(1.0f)) << "the pen's matrix is restored";
    EXPECT_EQ(DebugDraw::GetColor(), penColor);
}

}  // namespace
