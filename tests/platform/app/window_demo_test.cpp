// The demo in a real window with the GL backend: it draws a picture, a scripted click on its button
// raises the counter on screen, its pages show only inside their scroll view, and the driver reports
// no GL error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/app/demo/demo_scene.h"
#include "platform/app/screenshot.h"
#include "platform/app/window.h"
#include "platform/input/pointer_input.h"
#include "platform/input/pointer_script.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

using namespace Platform;

namespace {

// Opens the demo in a window, renders some frames and judges the result from the pixels read back.
// Frames runs events, tick and present in turn; Grab then copies the framebuffer into a Picture,
// and Region cuts out the bytes under a UI rectangle so that two pictures can be compared there.
// The tests skip themselves when no window can be opened. Two regions can be compared byte by byte
// when they come from the same rectangle and the same window size.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Pixels of the rectangle (screen pixels, bottom-left origin).
    std::vector<uint8_t> Region(const UiRect& r) const {
        std::vector<uint8_t> out;
        // The casts drop fractions and the upper edge is exclusive: x from 10.7 to 20.2 takes
        // columns 10 to 19. The max and min keep the indices inside the picture.
        const int x0 = std::max(0, static_cast<int>(r.min.x)),
                  x1 = std::min(width, static_cast<int>(r.Max().x));
        const int y0 = std::max(0, static_cast<int>(r.min.y)),
                  y1 = std::min(height, static_cast<int>(r.Max().y));
        for (int y = y0; y < y1; ++y) {
            // The picture is stored top row first while y counts from the bottom, so the row is
            // flipped: in a picture 1080 high, y = 0 reads row 1079.
            const size_t row = static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) * 4;
            out.insert(out.end(), rgba.begin() + static_cast<long>(row + static_cast<size_t>(x0) * 4),
                       rgba.begin() + static_cast<long>(row + static_cast<size_t>(x1) * 4));
        }
        return out;
    }
};

class WindowDemoTest : public Testing::EngineFixture {
protected:
    Picture Grab() {
        Picture p;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method
        // returns a Picture.
        EXPECT_TRUE(Renderer::Current()->ReadPixels(p.width, p.height, p.rgba));
        return p;
    }
    void Frames(Window& window, int count) {
        for (int i = 0; i < count; ++i) {
            // Events are pumped before the tick so that the frame about to be drawn can already
            // react to them.
            window.PumpEvents();
            Tick();
            window.Present();
        }
    }
};

TEST_F(WindowDemoTest, DrawsTheDemoAndShowsAScriptedClickOnItsCounter) {
    DemoScene& demo = BuildDemo(engine());
    WindowOptions options;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(engine(), options, error);
    if (!window) GTEST_SKIP() << "No display for the window test: " << error;

    Frames(*window, 5);
    const Picture first = Grab();
    ASSERT_EQ(first.width, 540);
    ASSERT_EQ(first.height, 1080);
    std::set<uint32_t> colours;
    // Samples every seventh pixel, 4 * 7 bytes apart. As 540 leaves a remainder of 1 when divided
    // by 7, the sampled columns shift from row to row instead of forming fixed stripes. Each
    // colour is packed from red, green and blue; alpha is left out.
    for (size_t i = 0; i + 3 < first.rgba.size(); i += 4 * 7)
        colours.insert(first.rgba[i] | first.rgba[i + 1] << 8 | first.rgba[i + 2] << 16);
    EXPECT_GT(colours.size(), 50u) << "the frame is blank or nearly so";
    std::string writeError;
    EXPECT_TRUE(SaveScreenshot(*Renderer::Current(),
                               std::string(SNOWFIGHT_BINARY_DIR) + "/demo_window_test.png", writeError))
        << writeError;

    const UiRect button = demo.button->GetNode().GetComponent<RectNode>()->ScreenRect();
    const std::vector<uint8_t> before = first.Region(button);
    PointerScript script(*engine().GetSystem<PointerInput>());
    script.InjectPress(button.Center(), PointerSource::Mouse);
    // The press gets a frame of its own before the release, so the two are handled in separate
    // ticks.
    Frames(*window, 1);
    script.InjectRelease(button.Center(), PointerSource::Mouse);
    Frames(*window, 1);
    // Far from the button, so its colour is back to normal and only the text differs.
    script.InjectMove({5, 5}, PointerSource::Mouse);
    Frames(*window, 3);
    EXPECT_EQ(demo.clicks, 1);
    EXPECT_EQ(demo.counterText->GetText(), "Clicks: 1");
    const std::vector<uint8_t> after = Grab().Region(button);
    ASSERT_EQ(before.size(), after.size());
    // Counts pixels, not bytes: a step of 4 per pixel, compared by red and green.
    size_t changed = 0;
    for (size_t i = 0; i < before.size(); i += 4)
        changed += before[i] != after[i] || before[i + 1] != after[i + 1];
    EXPECT_GT(changed, 30u) << "the counter's text did not change on screen";
    // The size is in bytes, so / 4 gives pixels and / 2 half of them: a button of 200 by 100 has
    // 80000 bytes and may change in fewer than 10000 pixels.
    EXPECT_LT(changed, before.size() / 4 / 2) << "more than the counter changed";

    EXPECT_EQ(Renderer::Current()->Backend().ErrorCount(), 0);
    EXPECT_FALSE(log().Contains(LogLevel::Error, "GL error"));
    EXPECT_FALSE(log().Contains(LogLevel::Error, "Shader"));
}

TEST_F(WindowDemoTest, PagesShowOnlyInsideTheirScrollView) {
    // A landscape-ish window: the strip of pages reaches far beyond its view on both sides.
    DemoScene& demo = BuildDemo(engine());
    WindowOptions options;
    options.width = 768;
    options.height = 1024;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(engine(), options, error);
    if (!window) GTEST_SKIP() << "No display for the window test: " << error;
    Frames(*window, 5);
    const UiRect view = demo.scrollView->GetNode().GetComponent<RectNode>()->ScreenRect();
    const Picture with = Grab();
    // The strip compared below loses 4 pixels at either end, so more than 40 pixels of room leaves
    // it more than 32 wide.
    ASSERT_GT(with.width - view.Max().x, 40) << "no room beside the view to look at";
    // Beside the view, at its height, where the next page lies: the same with the pages gone.
    const UiRect beside{{view.Max().x + 4, view.min.y + 4},
                        {static_cast<float>(with.width) - view.Max().x - 8, view.size.y - 8}};
    // Hides the pages but leaves the view itself active. If the view clips them, the strip beside
    // it looks the same with and without them.
    demo.scrollView->content->GetNode().SetActive(false);
    Frames(*window, 1);
    const std::vector<uint8_t> a = with.Region(beside), b = Grab().Region(beside);
    ASSERT_EQ(a.size(), b.size());
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        differing += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    // Allows less than one pixel in a hundred to differ: for a strip of 60 by 500 that is fewer
    // than 300 of 30000.
    EXPECT_LT(differing, a.size() / 4 / 100) << "content shows outside its view";
    EXPECT_EQ(Renderer::Current()->Backend().ErrorCount(), 0);
}

TEST_F(WindowDemoTest, TheSameShadersRunOnOpenGlEs) {
    BuildDemo(engine());
    WindowOptions options;
    options.preferGles = true;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(engine(), options, error);
    if (!window) GTEST_SKIP() << "No display for the window test: " << error;
    // preferGles is a wish, and the window may open on another backend. Without this check the
    // test could pass without having run on OpenGL ES.
    if (std::string(Renderer::Current()->Backend().Name()) != "gles")
        GTEST_SKIP() << "The driver offers no OpenGL ES 3.0 context here";
    Frames(*window, 3);
    const Picture picture = Grab();
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4 * 7)
        colours.insert(picture.rgba[i] | picture.rgba[i + 1] << 8 | picture.rgba[i + 2] << 16);
    EXPECT_GT(colours.size(), 50u);
    EXPECT_EQ(Renderer::Current()->Backend().ErrorCount(), 0);
    EXPECT_FALSE(log().Contains(LogLevel::Error, "Shader"));
}

}  // namespace
