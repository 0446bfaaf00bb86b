// The UI's draw commands as the renderer's UI list paints them: texts land where the UI measured them,
// and fills cover the part of the shape they should.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/font/font.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace Platform;

namespace {

// Paints a single widget per test through a real UI frame and judges the result by the extent of
// the vertices it leaves in the draw list. SetUp wires the UI to that list as its sink and to the
// default font for both drawing and measuring. Each Paint empties the list, runs one frame and
// returns the smallest box around the sprite vertices. The tests change one property, paint again
// and compare the box with numbers worked out from the widget's centre and size.
struct Bounds {
    Vector2 min{1e9f}, max{-1e9f};
};

class PaintingTest : public Testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_TRUE(Font::Default().IsLoaded());
        list.SetFont(&Font::Default(), 1);
        ui->SetDrawSink(&list);
        ui->SetTextMeasurer(&DefaultTextMeasurer());
    }
    Bounds Paint() {
        // The box below covers everything in the list, so vertices of an earlier Paint have to go
        // first.
        list.Clear();
        Tick();
        // Starts inside out (min at 1e9, max at -1e9) so the first vertex sets both corners; with
        // no vertices it stays inside out.
        Bounds b;
        for (const SpriteVertex& v : list.Sprites().Vertices()) {
            b.min = glm::min(b.min, Vector2(v.position));
            b.max = glm::max(b.max, Vector2(v.position));
        }
        return b;
    }
    UiDrawList list;
};

}  // namespace

TEST_F(PaintingTest, TextIsPaintedInsideItsBoxWhereItsAlignmentPutsIt) {
    Text* text = Widget("label", {540, 960}, {800, 300})->AddComponent<Text>();
    text->SetText("LEVEL 12");
    text->SetFontSize(80);
    // The widget's rect as corner and size: 540 - 400 = 140 and 960 - 150 = 810, so its far corner
    // is (940, 1110).
    const UiRect box{{140, 810}, {800, 300}};

    text->alignment = TextAnchor::MiddleCenter;
    Bounds b = Paint();
    // Stops here when nothing was drawn, since the inside-out box would make the checks below
    // meaningless.
    ASSERT_FALSE(list.Sprites().Empty());
    // Stays valid for the later alignments, because text and font size don't change again.
    const Vector2 measured = text->MeasuredSize();
    EXPECT_GT(measured.x, 200);
    EXPECT_NEAR((b.min.x + b.max.x) / 2, box.Center().x, 6);
    EXPECT_NEAR((b.min.y + b.max.y) / 2, box.Center().y, 12);
    EXPECT_LE(b.max.x - b.min.x, measured.x + 2);

    // y grows upwards, so the lower left is the box's min corner: the left edge must fall from 139
    // up to 152.
    text->alignment = TextAnchor::LowerLeft;
    b = Paint();
    EXPECT_GE(b.min.x, box.min.x - 1);
    EXPECT_LT(b.min.x, box.min.x + 12);
    EXPECT_GE(b.min.y, box.min.y - 1);
    EXPECT_LT(b.max.y, box.min.y + measured.y + 1);

    // Mirrors the previous case at the max corner: the right edge must lie above 928 and at most
    // at 941.
    text->alignment = TextAnchor::UpperRight;
    b = Paint();
    EXPECT_LE(b.max.x, box.Max().x + 1);
    EXPECT_GT(b.max.x, box.Max().x - 12);
    EXPECT_LE(b.max.y, box.Max().y + 1);
    EXPECT_GE(b.min.y, box.Max().y - measured.y - 1);
}

TEST_F(PaintingTest, FillsCoverOnlyTheFilledPartOfTheShape) {
    Image* image = ImageWidget("circle", {500, 500}, {200, 200});
    image->SetShape(ImageShape::Circle);
    image->fillMethod = FillMethod::Radial;
    image->fillOrigin = FillOrigin::Top;
    image->fillClockwise = true;
    // The full circle would span 400 to 600 on both axes.
    image->SetFillAmount(0.25f);
    Bounds b = Paint();
    // A quarter from twelve o'clock clockwise: the upper-right quarter.
    EXPECT_NEAR(b.min.x, 500, 0.5f);
    EXPECT_NEAR(b.min.y, 500, 0.5f);
    EXPECT_NEAR(b.max.x, 600, 0.5f);
    EXPECT_NEAR(b.max.y, 600, 0.5f);

    // The rectangle also spans 400 to 600; 30% of its 200 units is 60, so a fill from the right
    // starts at 540 and keeps the full height.
    image->SetShape(ImageShape::Rect);
    image->fillMethod = FillMethod::Horizontal;
    image->fillOrigin = FillOrigin::Right;
    image->SetFillAmount(0.3f);
    b = Paint();
    EXPECT_NEAR(b.min.x, 540, 0.01f);
    EXPECT_NEAR(b.max.x, 600, 0.01f);
    EXPECT_NEAR(b.max.y - b.min.y, 200, 0.01f);
}
