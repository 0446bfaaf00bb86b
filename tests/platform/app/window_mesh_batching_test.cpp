// Skinned and instanced meshes through the GL backend in a real window: each part and each copy
// shows in its own colour where its own node puts it, lit by its own face (scaled, mirrored or not), a
// hidden part shows nothing, and the frame takes one draw per skin and per mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/app/window.h"
#include "platform/engine/node.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

// On desktop GL and on GL ES (what phones and browsers give), where the driver offers it.
class WindowMeshBatchingTest : public Testing::EngineFixture, public testing::WithParamInterface<bool> {};

TEST_P(WindowMeshBatchingTest, EveryPartAndCopyShowsInItsColourWhereItsNodeStandsInFewDraws) {
    WindowOptions options;
    options.width = 400;
    options.height = 400;
    options.preferGles = GetParam();
    std::string error;
    std::unique_ptr<Window> window = Window::Open(engine(), options, error);
    if (!window) GTEST_SKIP() << "No display for the window test: " << error;
    if (GetParam() && std::string(Renderer::Current()->Backend().Name()) != "gles")
        GTEST_SKIP() << "The driver offers no OpenGL ES 3.0 context here";
    Renderer& renderer = *Renderer::Current();
    renderer.ambientColor = {0.25f, 0.25f, 0.25f, 1};
    Node* eye = CreateNode("Camera");
    eye->SetPosition({0, 0, -10});
    Camera* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
    // The light travels along +z, away from the eye: a face turned to the eye gets all of it.
    Node* sun = CreateNode("Sun");
    auto* light = sun->AddComponent<DirectionalLight>();
    light->color = {1, 1, 1, 1};

    // A skin of four boxes: unlit red, lit green (scaled unevenly), lit blue (mirrored), and a yellow
    // one that is hidden.
    Node* rig = CreateNode("Rig");
    struct Part {
        Vector3 position, scale;
        Color color;
        ShadingMode mode;
    } const parts[] = {{{-2, 2, 0}, {1, 1, 1}, {1, 0, 0, 1}, ShadingMode::Unlit},
                       {{2, 2, 0}, {1.5f, 0.7f, 2}, {0, 0.8f, 0, 1}, ShadingMode::Lit},
                       {{-2, -2, 0}, {-1, 1, 1}, {0, 0, 0.8f, 1}, ShadingMode::Lit},
                       {{2, -2, 0}, {1, 1, 1}, {1, 1, 0, 1}, ShadingMode::Unlit}};
    std::vector<MeshRenderer*> renderers;
    for (const Part& p : parts) {
        Node* node = CreateNode("Part", rig);
        node->SetLocalPosition(p.position);
        node->SetLocalScale(p.scale);
        auto* r = node->AddComponent<MeshRenderer>(PrimitiveType::Box, p.color);
        r->material->SetMode(p.mode);
        renderers.push_back(r);
    }
    rig->AddComponent<SkinnedMeshRenderer>()->Gather();
    renderers[3]->SetEnabled(false);
    // Three copies of one ball, each its own colour.
    const Color balls[] = {{1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}};
    auto ball = ProceduralMeshes::Sphere();
    for (int i = 0; i < 3; ++i) {
        Node* node = CreateNode("Ball");
        node->SetPosition({static_cast<float>(i - 1) * 1.5f, 0, 0});
        node->AddComponent<MeshRenderer>(ball, Material::Unlit(balls[i]));
    }
    for (int i = 0; i < 3; ++i) {
        window->PumpEvents();
        Tick();
        window->Present();
    }
    EXPECT_EQ(renderer.LastFrame().meshDraws, 2);
    EXPECT_EQ(renderer.Backend().ErrorCount(), 0);
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(renderer.ReadPixels(width, height, rgba));
    auto at = [&](const Vector3& world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        const auto x = static_cast<size_t>(s.x), y = static_cast<size_t>(height - 1 - static_cast<int>(s.y));
        const uint8_t* p = &rgba[(y * static_cast<size_t>(width) + x) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
    };
    auto near = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    // Unlit as given; the lit box's front face by ambient and the full light (1.25 of its colour,
    // clamped). The mirrored box turns its inside to the eye: its far face, whose normal (by the inverse
    // transpose, as ever) points away from the light, so only the ambient reaches it. The hidden part
    // shows the background.
    const Color expected[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 0.2f, 1}, {0, 0, 0, 1}};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(at(parts[i].position), expected[i]))
            << "part " << i << " shows " << at(parts[i].position).r << " " << at(parts[i].position).g << " "
            << at(parts[i].position).b;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(near(at({(i - 1) * 1.5f, 0, 0}), balls[i])) << "ball " << i;
}

INSTANTIATE_TEST_SUITE_P(WindowGlAndGles, WindowMeshBatchingTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Gles" : "Gl"; });

}  // namespace
