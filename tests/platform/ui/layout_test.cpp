// Canvas scaling across portrait screens, the safe area, and the anchor, pivot and scale maths.
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_node.h"
#include "ui_fixture.h"

using namespace Platform;

namespace {

// Checks where widgets land on screen against rectangles worked out by hand, in pixels from the
// bottom-left corner with y pointing up. The tests set anchors, pivots, sizes and scales, lay the
// canvas out for a given screen and pass the resulting ScreenRect here, where each component may
// be off by 0.01 and the label names the failing case. All but the last call Layout on the canvas
// directly; that one lets an engine frame do it.
void ExpectRect(const UiRect& r, Vector2 min, Vector2 size, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.size.x, size.x, 0.01f) << what;
    EXPECT_NEAR(r.size.y, size.y, 0.01f) << what;
}

class LayoutTest : public Testing::UiFixture {};

}  // namespace

TEST_F(LayoutTest, TheReferenceLayoutFitsEveryPortraitScreen) {
    // A top bar stretched across the width, a 200×200 button in the bottom-right corner and a
    // 600×600 panel in the centre.
    Node* bar = Widget("bar", {0, 0}, {0, 200});
    auto* barRect = bar->GetComponent<RectNode>();
    // Both anchors lie on the parent's top edge, so the width follows the parent and the zero
    // width in the size adds nothing. The pivot at the top makes the 200 units hang down from that
    // edge.
    barRect->anchorMin = {0, 1};
    barRect->anchorMax = {1, 1};
    barRect->pivot = {0.5f, 1};
    Node* corner = Widget("corner", {-20, 20}, {200, 200});
    // SetAnchor takes the pivot along to the same corner. The offset (-20, 20) is therefore the
    // gap between the button's corner and the screen's, which puts its left edge 20 + 200 = 220
    // units from the right.
    corner->GetComponent<RectNode>()->SetAnchor({1, 0});
    Node* panel = Widget("panel", {0, 0}, {600, 600});
    panel->GetComponent<RectNode>()->SetAnchor({0.5f, 0.5f});

    // Expand uses the smaller of the width and height ratios: for 1536×2048 these are 1.422 and
    // 1.067, so 1.067. Matching takes the width ratio at 0, the height ratio at 1 and their
    // geometric mean at 0.5, here about 1.232.
    struct Case {
        const char* name;
        Vector2 screen;
        CanvasScaleRule rule;
        float match;
        float scale;
    };
    // clang-format off
    const Case cases[] = {
        {"9:16 expand", {1080, 1920}, CanvasScaleRule::Expand, 0, 1.0f},
        {"9:16 small expand", {540, 960}, CanvasScaleRule::Expand, 0, 0.5f},
        {"9:19.5 expand", {1080, 2340}, CanvasScaleRule::Expand, 0, 1.0f},
        {"3:4 expand", {1536, 2048}, CanvasScaleRule::Expand, 0, 2048.0f / 1920.0f},
        {"9:19.5 match width", {1080, 2340}, CanvasScaleRule::MatchWidthOrHeight, 0, 1.0f},
        {"9:19.5 match height", {1080, 2340}, CanvasScaleRule::MatchWidthOrHeight, 1, 2340.0f / 1920.0f},
        {"3:4 half way", {1536, 2048}, CanvasScaleRule::MatchWidthOrHeight, 0.5f,
         std::sqrt((1536.0f / 1080.0f) * (2048.0f / 1920.0f))},
    };
    // clang-format on
    for (const Case& c : cases) {
        canvas->scaleRule = c.rule;
        canvas->matchWidthOrHeight = c.match;
        canvas->Layout(c.screen);
        const float k = c.scale;
        EXPECT_NEAR(canvas->ScaleFactor(), k, 1e-4f) << c.name;
        ExpectRect(canvas->Root().ScreenRect(), {0, 0}, c.screen, c.name);
        // Sizes are in reference units, so each is multiplied by k to get pixels, while the
        // stretched width is the screen's own.
        ExpectRect(barRect->ScreenRect(), {0, c.screen.y - 200 * k}, {c.screen.x, 200 * k},
                   std::string(c.name) + " bar");
        ExpectRect(corner->GetComponent<RectNode>()->ScreenRect(), {c.screen.x - 220 * k, 20 * k},
                   {200 * k, 200 * k}, std::string(c.name) + " corner");
        ExpectRect(panel->GetComponent<RectNode>()->ScreenRect(), c.screen * 0.5f - Vector2(300 * k),
                   Vector2(600 * k), std::string(c.name) + " panel");
        // Matching gives no such promise: by height, a 1080×2340 screen is only 1080 / 1.21875 ≈
        // 886 units wide. Expand on 1536×2048 gives 1440 units, more than the 1080 needed.
        if (c.rule == CanvasScaleRule::Expand) {
            // The whole reference layout is always on screen.
            EXPECT_GE(canvas->SizeInUnits().x, 1080 - 0.01f) << c.name;
            EXPECT_GE(canvas->SizeInUnits().y, 1920 - 0.01f) << c.name;
        }
    }
}

TEST_F(LayoutTest, CanvasChildrenKeepToTheSafeAreaUnlessTheyOptOut) {
    Node* header = Widget("header", {0, 0}, {0, 100});
    auto* h = header->GetComponent<RectNode>();
    h->anchorMin = {0, 1};
    h->anchorMax = {1, 1};
    h->pivot = {0.5f, 1};
    Node* background = Widget("background", {0, 0}, {0, 0});
    background->GetComponent<RectNode>()->StretchToParent();
    background->GetComponent<RectNode>()->ignoreSafeArea = true;
    Node* inner = Widget("inner", {0, 0}, {0, 0}, header);
    inner->GetComponent<RectNode>()->StretchToParent();

    // A notch of 120 px at the top and a 60 px bar at the bottom of a 1080×2340 screen.
    canvas->Layout({1080, 2340}, UiInsets{0, 60, 0, 120});
    // 2340 - 60 - 120 leaves 2160 px, from y = 60 up to 2220.
    ExpectRect(canvas->SafeRect(), {0, 60}, {1080, 2160}, "safe rect");
    ExpectRect(h->ScreenRect(), {0, 2340 - 120 - 100}, {1080, 100}, "header below the notch");
    // The insets apply to the canvas's direct children only. Applied again to a grandchild, they
    // would shrink it inside a header that has already been moved.
    ExpectRect(inner->GetComponent<RectNode>()->ScreenRect(), {0, 2120}, {1080, 100},
               "grandchild follows its parent");
    ExpectRect(background->GetComponent<RectNode>()->ScreenRect(), {0, 0}, {1080, 2340},
               "background under the notch");
}

TEST_F(LayoutTest, AnchorsPivotSizeAndScalePlaceARectInItsParent) {
    // A 400×200 parent whose bottom-left corner sits at (100, 300) on a 1:1 canvas.
    Node* parent = Widget("parent", {300, 400}, {400, 200});
    Node* child = Widget("child", {0, 0}, {0, 0}, parent);
    auto* r = child->GetComponent<RectNode>();

    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Vector2 scale;
        Vector2 min, size;  // expected on screen
        Vector2 localMin;   // expected Rect().min, relative to the pivot
    };
    // clang-format off
    const Case cases[] = {
        {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {1, 1},
         {250, 375}, {100, 50}, {-50, -25}},
        {"bottom-left pivot, moved", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {1, 1},
         {110, 320}, {100, 50}, {0, 0}},
        {"top-right pivot at the top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {0, 0}, {1, 1},
         {400, 450}, {100, 50}, {-100, -50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {1, 1},
         {120, 310}, {360, 180}, {-180, -90}},
        {"stretched across the width only", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 60}, {0, -10}, {1, 1},
         {100, 360}, {400, 60}, {-200, -30}},
        {"scaled about a centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {2, 0.5f},
         {200, 387.5f}, {200, 25}, {-50, -25}},
        {"scaled about a corner pivot", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {0, 0}, {2, 2},
         {100, 300}, {200, 100}, {0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // All layout fields are written for each case because the cases share one node. Size is
        // the anchor span times the parent's size plus sizeDelta: with margins, 400 - 40 = 360 by
        // 200 - 20 = 180. Centred on (300, 400), that starts at (120, 310).
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->sizeDelta = c.sizeDelta;
        r->anchoredPosition = c.anchoredPosition;
        child->SetLocalScale({c.scale.x, c.scale.y, 1});
        canvas->Layout({1080, 1920});
        ExpectRect(r->ScreenRect(), c.min, c.size, c.name);
        // Rect() is measured from the pivot before the node's own scale. The 2 × 0.5 case
        // therefore keeps (-50, -25) while its screen size becomes 200×25.
        EXPECT_NEAR(r->Rect().min.x, c.localMin.x, 0.01f) << c.name;
        EXPECT_NEAR(r->Rect().min.y, c.localMin.y, 0.01f) << c.name;
    }

    // A scaled parent scales its children's offsets too.
    child->SetLocalScale({1, 1, 1});
    // Also brings the pivot back to the centre, after the last case left it at the bottom-left
    // corner.
    r->SetAnchor({0.5f, 0.5f});
    r->sizeDelta = {100, 50};
    r->anchoredPosition = {50, 0};
    parent->SetLocalScale({0.5f, 0.5f, 1});
    canvas->Layout({1080, 1920});
    // The parent shrinks about its centre (300, 400), so the offset of 50 becomes 25 and the size
    // 50×25. The left edge is 300 + 25 - 25 = 300.
    ExpectRect(r->ScreenRect(), {300 + 25 - 25, 400 - 12.5f}, {50, 25}, "inside a half-size parent");
    EXPECT_EQ(r->PixelsPerUnit(), Vector2(0.5f));
}

TEST_F(LayoutTest, TheFrameLaysOutForTheWindowsScreenSize) {
    Node* panel = Widget("panel", {0, 0}, {0, 0});
    panel->GetComponent<RectNode>()->StretchToParent();
    input->SetScreenSize({540, 1170});
    // No direct Layout call here: the frame itself must pick up the new screen size.
    Tick();
    // The width ratio 540 / 1080 = 0.5 is smaller than the height ratio 1170 / 1920 ≈ 0.61, so it
    // decides.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    ExpectRect(panel->GetComponent<RectNode>()->ScreenRect(), {0, 0}, {540, 1170}, "panel");
}
