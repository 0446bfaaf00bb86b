// ui_cache: one frame of a HUD-sized UI (40 widgets, 20 outlined texts) in which nothing changed,
// against the same frame in which every text changed. Both run the whole UI frame (layout, routing,
// painting, the renderer's upload) into a backend that keeps the uploaded vertices as a device would.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/input/pointer_input.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace {

using namespace Platform;

// Copies what it is sent into its own store, as a driver copies a buffer upload.
class CopyingBackend : public RenderBackend {
public:
    const char* Name() const override { return "copying"; }
    void BeginFrame(int, int, Color) override {}
    void DrawMeshes(const Matrix4&, const SceneLighting&, std::span<const Platform::MeshPose>,
                    std::span<const MeshDraw>) override {}
    void DrawSprites(const Matrix4&, std::span<const SpriteVertex> vertices, std::span<const SpriteBatch>,
                     const SpriteChanges& changes) override {
        std::vector<SpriteVertex>& store = _stores[changes.pass == SpritePass::World ? 0 : 1];
        if (vertices.size() > store.size()) {
            store.resize(vertices.size() * 2);
            std::copy(vertices.begin(), vertices.end(), store.begin());
        } else if (changes.first < vertices.size()) {
            const size_t count = std::min(changes.count, vertices.size() - changes.first);
            std::copy_n(vertices.begin() + static_cast<std::ptrdiff_t>(changes.first), count,
                        store.begin() + static_cast<std::ptrdiff_t>(changes.first));
        }
        benchmark::DoNotOptimize(store.data());
    }
    void EndFrame() override {}
    void CreateTexture(uint32_t, int, int, TextureFormat, const uint8_t*) override {}
    void UpdateTextureRegion(uint32_t, int, int, int, int, const uint8_t*, int) override {}
    void DestroyTexture(uint32_t) override {}
    bool ReadPixels(int&, int&, std::vector<uint8_t>&) override { return false; }

private:
    std::vector<SpriteVertex> _stores[2];
};

struct Hud {
    std::vector<Text*> texts;
};

Node* Widget(Node* parent, Vector2 center, Vector2 size) {
    Node* node = CreateNode("Widget", parent);
    auto* rect = node->AddComponent<RectNode>();
    rect->SetAnchor({0, 0});
    rect->anchoredPosition = center;
    rect->sizeDelta = size;
    return node;
}

// Ten panels across the screen, each with four widgets (a rounded card, a round icon, a bar that
// fills, a plain frame) and two outlined texts.
Hud BuildHud() {
    Hud hud;
    Node* canvas = CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    for (int p = 0; p < 10; ++p) {
        const Vector2 at(270.0f + 540.0f * float(p % 2), 190.0f + 380.0f * float(p / 2));
        Node* panel = Widget(canvas, at, {500, 340});
        panel->AddComponent<Image>()->SetShape(ImageShape::RoundedRect, 40);
        Image* icon = Widget(panel, {70, 270}, {100, 100})->AddComponent<Image>();
        icon->SetShape(ImageShape::Circle);
        Image* bar = Widget(panel, {250, 40}, {440, 40})->AddComponent<Image>();
        bar->fillMethod = FillMethod::Horizontal;
        bar->SetFillAmount(0.6f);
        Widget(panel, {250, 170}, {460, 120})->AddComponent<Image>()->color = {1, 1, 1, 0.3f};
        for (int t = 0; t < 2; ++t) {
            Text* text = Widget(panel, {290, 270.0f - 100.0f * float(t)}, {380, 90})->AddComponent<Text>();
            text->SetFontSize(56);
            text->outlineWidth = 4;
            text->SetText(t == 0 ? "LEVEL 12" : "COINS 340");
            hud.texts.push_back(text);
        }
    }
    return hud;
}

struct UiFrame {
    LogCapture quiet;
    Engine engine;
    Hud hud;
    UiFrame() {
        engine.AddSystem<PointerInput>().SetScreenSize({1080, 1920});
        auto& ui = engine.AddSystem<UiSystem>();
        auto& renderer = engine.AddSystem<Renderer>(std::make_unique<CopyingBackend>());
        renderer.SetScreenSize(1080, 1920);
        ui.SetDrawSink(&renderer.UiSink());
        ui.SetTextMeasurer(&renderer.TextMeasurer());
        hud = BuildHud();
        for (int i = 0; i < 10; ++i) engine.Tick(1.0f / 60.0f);  // glyphs packed, lists at size
    }
};

void SteadyFrame(benchmark::State& state) {
    UiFrame frame;
    for (auto _ : state) frame.engine.Tick(1.0f / 60.0f);
}

void EveryTextChanged(benchmark::State& state) {
    UiFrame frame;
    int counter = 0;
    char text[32];
    // The digits are packed before the measurement starts.
    for (auto _ : state) {
        ++counter;
        for (size_t i = 0; i < frame.hud.texts.size(); ++i) {
            std::snprintf(text, sizeof text, i % 2 ? "COINS %d" : "LEVEL %d", 100 + (counter + int(i)) % 900);
            frame.hud.texts[i]->SetText(text);
        }
        frame.engine.Tick(1.0f / 60.0f);
    }
}

}  // namespace

BENCHMARK(SteadyFrame)->Name("ui_cache/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(EveryTextChanged)->Name("ui_cache/baseline")->Unit(benchmark::kMicrosecond);
