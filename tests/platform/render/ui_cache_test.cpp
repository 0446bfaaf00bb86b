// The UI kept from frame to frame: a steady frame makes and uploads nothing, every kind of change
// still reaches the screen as if drawn from scratch, headless frames paint nothing but still
// measure, a new glyph sends only its part of the atlas, and scroll views clip their content.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/node.h"
#include "platform/input/pointer_input.h"
#include "platform/render/font/font.h"
#include "platform/render/null/null_backend.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "recording_backend.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

class UiCacheTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(Font::Default().IsLoaded());
        input = &engine().AddSystem<PointerInput>();
        ui = &engine().AddSystem<UiSystem>();
        auto owned = std::make_unique<Testing::RecordingBackend>();
        backend = owned.get();
        renderer = &engine().AddSystem<Renderer>(std::move(owned));
        ui->SetDrawSink(&renderer->UiSink());
        ui->SetTextMeasurer(&renderer->TextMeasurer());
        input->SetScreenSize({540, 960});
        renderer->SetScreenSize(540, 960);
        canvas = CreateNode("Canvas");
        canvas->AddComponent<Canvas>();
    }

    Node* Widget(const char* name, Vector2 center, Vector2 size, Node* parent = nullptr) {
        Node* node = CreateNode(name, parent ? parent : canvas);
        auto* rect = node->AddComponent<RectNode>();
        rect->SetAnchor({0, 0});
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = center;
        rect->sizeDelta = size;
        return node;
    }
    Text* Label(const char* name, Vector2 center, const char* text, Node* parent = nullptr) {
        Text* t = Widget(name, center, {600, 120}, parent)->AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(72);
        t->outlineWidth = 4;
        return t;
    }

    // The graphics in drawing order, found by walking the tree as it is now.
    static void Walk(Node& node, std::vector<Graphic*>& out) {
        for (const auto& c : node.Components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled() && !g->IsDestroying())
                out.push_back(g);
        for (Node* child : node.Children())
            if (child->ActiveSelf()) Walk(*child, out);
    }
    // What the UI would look like drawn from nothing: the tree walked afresh, its commands painted
    // into a fresh list.
    std::vector<SpriteVertex> FromScratch() {
        std::vector<Graphic*> graphics;
        Walk(*canvas, graphics);
        EXPECT_EQ(graphics, ui->DrawOrder());
        UiDrawList fresh;
        fresh.SetFont(&Font::Default(), 2);
        fresh.BeginFrame();
        UiDrawCommand command;
        for (Graphic* g : graphics)
            if (g->BuildDrawCommand(command, &renderer->TextMeasurer()) > 0) fresh.Submit(command);
        return fresh.Sprites().Vertices();
    }
    // The screen's vertices as the backend holds them after the last frame.
    std::vector<SpriteVertex> OnScreen() const {
        const auto* screen = backend->Screen();
        return screen ? screen->vertices : std::vector<SpriteVertex>{};
    }

    PointerInput* input = nullptr;
    UiSystem* ui = nullptr;
    Renderer* renderer = nullptr;
    Testing::RecordingBackend* backend = nullptr;
    Node* canvas = nullptr;
};

TEST_F(UiCacheTest, ASteadyFrameMakesAndUploadsNothingAndEveryChangeStillReachesTheScreen) {
    Image* panel = Widget("Panel", {540, 1600}, {900, 300})->AddComponent<Image>();
    panel->SetShape(ImageShape::RoundedRect, 40);
    Image* bar = Widget("Bar", {540, 300}, {800, 60})->AddComponent<Image>();
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0.5f);
    Text* level = Label("Level", {540, 1600}, "LEVEL 12", &panel->GetNode());
    Text* coins = Label("Coins", {300, 1000}, "120");
    Node* badge = Widget("Badge", {800, 1000}, {120, 120});
    badge->AddComponent<Image>()->SetShape(ImageShape::Circle);
    Node* spare = Widget("Spare", {540, 700}, {200, 200});
    spare->AddComponent<Image>();
    Tick(3);
    ASSERT_FALSE(OnScreen().empty());
    const std::vector<SpriteVertex> settled = OnScreen();

    Tick();
    EXPECT_EQ(renderer->LastFrame().uiRebuilt, 0);
    EXPECT_EQ(renderer->LastFrame().uiUploadedVertices, 0);
    EXPECT_EQ(renderer->LastFrame().uiCommands, 6);
    EXPECT_EQ(OnScreen(), settled);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"a text of the same length", [&] { level->SetText("LEVEL 13"); }},
        {"a longer text", [&] { coins->SetText("12000"); }},
        {"a colour",
         [&] {
             panel->color = {1, 0, 0, 1};
         }},
        {"an outline", [&] { level->outlineWidth = 8; }},
        {"a moved rectangle and what lies in it",
         [&] { panel->GetNode().GetComponent<RectNode>()->anchoredPosition += Vector2(20, -30); }},
        {"a fill", [&] { bar->SetFillAmount(0.75f); }},
        {"a disabled graphic", [&] { panel->SetEnabled(false); }},
        {"an enabled graphic", [&] { panel->SetEnabled(true); }},
        {"a deactivated node", [&] { badge->SetActive(false); }},
        {"a reactivated node", [&] { badge->SetActive(true); }},
        {"a new widget",
         [&] {
             Widget("New", {200, 200}, {100, 100})->AddComponent<Image>();
         }},
        {"a widget destroyed at once", [&] { DestroyImmediate(spare); }},
        {"a widget destroyed at the end of the frame", [&] { Destroy(badge); }},
        {"a node scaled",
         [&] {
             coins->GetNode().SetLocalScale({2, 2, 1});
         }},
        {"another screen",
         [&] {
             input->SetScreenSize({768, 1024});
             renderer->SetScreenSize(768, 1024);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        Tick();
        EXPECT_EQ(OnScreen(), FromScratch());
        Tick();  // and the frame after it settles again
        EXPECT_EQ(renderer->LastFrame().uiRebuilt, 0);
        EXPECT_EQ(renderer->LastFrame().uiUploadedVertices, 0);
        EXPECT_EQ(OnScreen(), FromScratch());
    }
}

TEST_F(UiCacheTest, OneChangedTextIsTheOnlyCommandMadeAndUploadedAgain) {
    for (int i = 0; i < 10; ++i) Widget("Tile", {100.0f + 80 * i, 500}, {60, 60})->AddComponent<Image>();
    Text* timer = Label("Timer", {540, 1200}, "10");
    for (int i = 0; i < 5; ++i) Label("Other", {540, 200.0f + 150 * i}, "SAME");
    Tick(3);
    const size_t total = OnScreen().size();
    timer->SetText("09");
    Tick();
    EXPECT_EQ(renderer->LastFrame().uiRebuilt, 1);
    EXPECT_GT(renderer->LastFrame().uiUploadedVertices, 0);
    EXPECT_LT(renderer->LastFrame().uiUploadedVertices * 4, static_cast<int>(total));
    EXPECT_EQ(OnScreen(), FromScratch());
}

TEST_F(UiCacheTest, HeadlessNothingIsPaintedButTextsAreStillMeasured) {
    renderer->SetBackend(std::make_unique<NullBackend>());
    Text* label = Label("Label", {540, 960}, "TAP TO START");
    Tick();
    EXPECT_GT(label->MeasuredSize().x, 100);
    EXPECT_EQ(renderer->LastFrame().uiCommands, 0);
    const Vector2 before = label->MeasuredSize();
    label->SetText("TAP");
    Tick();
    EXPECT_LT(label->MeasuredSize().x, before.x);
}

TEST_F(UiCacheTest, ANewGlyphUploadsItsOwnRectangleOfTheAtlasAndOneFaceServesEverySize) {
    Text* label = Label("Label", {540, 960}, "A");
    Tick(2);
    backend->regionUpdates.clear();
    Tick();
    EXPECT_TRUE(backend->regionUpdates.empty()) << "nothing new, nothing sent";

    label->SetFontSize(97);  // a size nothing else in the tests uses: its glyphs are new
    label->SetText("Qz");
    Tick();
    ASSERT_FALSE(backend->regionUpdates.empty());
    for (const auto& update : backend->regionUpdates) {
        EXPECT_EQ(update.texture, 2u);  // the atlas
        EXPECT_GT(update.rect.width * update.rect.height, 0);
        EXPECT_LT(update.rect.width * update.rect.height, Font::kAtlasSize * Font::kAtlasSize / 16);
    }
    for (int size = 10; size < 40; ++size) Font::Default().Measure("size", static_cast<float>(size));
    EXPECT_EQ(Font::Default().OpenFaceCount(), 1);
}

TEST_F(UiCacheTest, AScrollViewShowsAndHitsItsContentOnlyInsideItself) {
    // A 400-unit view at the centre (270 px of the 540 px screen is 480 units from the left) with four
    // 400-unit pages side by side, the first one in view; a smaller view nested in the first page.
    Node* view = Widget("View", {540, 960}, {400, 300});
    view->AddComponent<Image>()->color = {1, 1, 1, 0.2f};
    view->AddComponent<ScrollView>();
    Node* strip = Widget("Strip", {800, 150}, {1600, 300}, view);
    std::vector<Image*> pages;
    for (int i = 0; i < 4; ++i) {
        pages.push_back(Widget("Page", {200.0f + 400 * i, 150}, {380, 280}, strip)->AddComponent<Image>());
        pages.back()->color = {0.2f * i, 0.5f, 1, 1};
    }
    Node* inner = Widget("Inner", {100, 140}, {100, 100}, &pages[0]->GetNode());
    inner->AddComponent<ScrollView>();
    Image* wide = Widget("Wide", {50, 50}, {300, 40}, inner)->AddComponent<Image>();
    Tick();

    const UiRect viewRect = view->GetComponent<RectNode>()->ScreenRect();
    const UiRect innerRect = inner->GetComponent<RectNode>()->ScreenRect();
    const auto* screen = backend->Screen();
    ASSERT_NE(screen, nullptr);
    // The view's own picture is not clipped; every page is, to the view; the nested one to both.
    int clippedRuns = 0;
    for (const SpriteBatch& b : screen->batches) {
        if (!b.clipped) continue;
        ++clippedRuns;
        EXPECT_GE(b.clip.x, static_cast<int>(viewRect.min.x) - 1);
        EXPECT_LE(b.clip.x + b.clip.width, static_cast<int>(viewRect.Max().x) + 1);
    }
    EXPECT_GE(clippedRuns, 2);
    EXPECT_FALSE(screen->batches.front().clipped);
    EXPECT_EQ(wide->ClipRect().size.x, innerRect.size.x) << "the nested view's clip lies within both";
    EXPECT_TRUE(pages[1]->IsClipped());

    // Pages beyond the view neither show nor take the pointer; inside, they do.
    const Vector2 beside(viewRect.Max().x + 40, viewRect.Center().y);
    EXPECT_TRUE(pages[1]->Rect().ScreenRect().Contains(beside));
    EXPECT_EQ(EventSystem::Raycast(beside, ui->DrawOrder()), nullptr);
    EXPECT_EQ(EventSystem::Raycast(viewRect.Center() + Vector2(60, 0), ui->DrawOrder()), pages[0]);
    // Scrolled wholly out of sight, a page leaves nothing to draw.
    const size_t before = screen->vertices.size();
    strip->GetComponent<RectNode>()->anchoredPosition.x = 800 - 400;  // page 1 in view, page 0 out
    Tick();
    EXPECT_LT(backend->Screen()->vertices.size(), before);
    EXPECT_EQ(EventSystem::Raycast(viewRect.Center(), ui->DrawOrder()), pages[1]);
    EXPECT_EQ(OnScreen(), FromScratch());
}

}  // namespace
