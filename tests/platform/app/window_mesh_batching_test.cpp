// Skinned and instanced meshes through the GL backend in a real window: each part and each copy
// shows in its own colour where its own node puts it, lit by its own face (scaled, mirrored or not), a
// hidden part shows nothing, and the frame takes one draw per skin and per mesh; a large mesh drawn in
// the runs the view takes in, and a skin drawn from its first shown part, show where they stand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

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
class WindowMeshBatchingTest : public Testing::EngineFixture, public testing::WithParamInterface<bool> {
protected:
    // A 400×400 window on the parameter's GL, or null with the reason in `_skipped`.
    std::unique_ptr<Window> OpenWindow() {
        WindowOptions options;
        options.width = 400;
        options.height = 400;
        options.preferGles = GetParam();
        std::string error;
        std::unique_ptr<Window> window = Window::Open(engine(), options, error);
        if (!window) {
            _skipped = "No display for the window test: " + error;
            return nullptr;
        }
        if (GetParam() && std::string(Renderer::Current()->Backend().Name()) != "gles") {
            _skipped = "The driver offers no OpenGL ES 3.0 context here";
            return nullptr;
        }
        return window;
    }
    std::string _skipped;
};

TEST_P(WindowMeshBatchingTest, EveryPartAndCopyShowsInItsColourWhereItsNodeStandsInFewDraws) {
    std::unique_ptr<Window> window = OpenWindow();
    if (!window) GTEST_SKIP() << _skipped;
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

// Square patches facing the eye from both sides, two runs of triangles each, the patch i at xs[i].
std::shared_ptr<Mesh> Patches(const std::vector<float>& xs) {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (float x : xs) {
        for (uint32_t t = 0; t < Mesh::kRunTriangles / 2; ++t) {
            const auto first = static_cast<uint32_t>(vertices.size());
            const float y = static_cast<float>(t) * 0.05f - 0.4f;
            for (const Vector3& corner : {Vector3(x - 0.4f, y, 0), Vector3(x + 0.4f, y, 0),
                                          Vector3(x + 0.4f, y + 0.05f, 0), Vector3(x - 0.4f, y + 0.05f, 0)})
                vertices.push_back({corner, {0, 0, -1}, 0});
            for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u}) indices.push_back(first + i);
        }
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

TEST_P(WindowMeshBatchingTest, TheRunsOfALargeMeshInViewAndASkinsPartsAfterAHiddenOneShowWhereTheyStand) {
    std::unique_ptr<Window> window = OpenWindow();
    if (!window) GTEST_SKIP() << _skipped;
    Renderer& renderer = *Renderer::Current();
    Node* eye = CreateNode("Camera");
    eye->SetPosition({0, 0, -10});
    Camera* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
    // Patches at -2 and +2 in view, eight far to the side between them: drawn as two stretches of runs.
    const float out = 60;
    auto patches = Patches({-2, out, out, out, out, out, out, out, out, 2});
    Node* field = CreateNode("Patches");
    field->AddComponent<MeshRenderer>(patches, Material::Unlit({0, 1, 0, 1}));
    // A skin whose first part is hidden: its draw starts at the second part's triangles.
    Node* rig = CreateNode("Rig");
    const Color colors[] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    std::vector<MeshRenderer*> parts;
    for (int i = 0; i < 3; ++i) {
        Node* node = CreateNode("Part", rig);
        node->SetLocalPosition({static_cast<float>(i - 1) * 2, 2.5f, 0});
        parts.push_back(node->AddComponent<MeshRenderer>(PrimitiveType::Box, colors[i]));
        parts.back()->material->SetMode(ShadingMode::Unlit);
    }
    rig->AddComponent<SkinnedMeshRenderer>()->Gather();
    parts[0]->SetEnabled(false);
    for (int i = 0; i < 3; ++i) {
        window->PumpEvents();
        Tick();
        window->Present();
    }
    EXPECT_EQ(renderer.Backend().ErrorCount(), 0);
    EXPECT_EQ(renderer.LastFrame().meshDraws, 3);  // two stretches of the patches, one skin
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(renderer.ReadPixels(width, height, rgba));
    auto at = [&](const Vector3& world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        const auto x = static_cast<size_t>(s.x), y = static_cast<size_t>(height - 1 - static_cast<int>(s.y));
        const uint8_t* p = &rgba[(y * static_cast<size_t>(width) + x) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1);
    };
    const struct {
        const char* what;
        Vector3 where;
        Color color;
    } expected[] = {
        {"the left patch", {-2, 0, 0}, {0, 1, 0, 1}},     {"the right patch", {2, 0, 0}, {0, 1, 0, 1}},
        {"between the patches", {0, 0, 0}, {0, 0, 0, 1}}, {"the hidden part", {-2, 2.5f, 0}, {0, 0, 0, 1}},
        {"the middle part", {0, 2.5f, 0}, colors[1]},     {"the last part", {2, 2.5f, 0}, colors[2]}};
    for (const auto& e : expected) {
        const Color c = at(e.where);
        EXPECT_TRUE(std::abs(c.r - e.color.r) < 0.02f && std::abs(c.g - e.color.g) < 0.02f &&
                    std::abs(c.b - e.color.b) < 0.02f)
            << e.what << " shows " << c.r << " " << c.g << " " << c.b;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowGlAndGles, WindowMeshBatchingTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Gles" : "Gl"; });

}  // namespace
