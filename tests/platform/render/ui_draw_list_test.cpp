// UiDrawList: the UI's shapes become triangles inside their outline (rounded corners cut, circles round,
// radial fills sweeping from their origin), colours pass unchanged, and text lines align in their block.
#include "platform/render/ui_draw_list.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/font/font.h"

using namespace Platform;

namespace {

// Each test builds UiDrawCommands, submits them to a fresh UiDrawList and examines the triangles
// that come out. Nothing is rendered: the checks read vertex positions and colours from the sprite
// list and compare them with figures worked out by hand. Shapes and radial fills are judged by
// their total area and by staying within bounds. Text is judged by the horizontal span of its last
// line, because the vertex order tells which glyphs those are.
UiDrawCommand ShapeCommand(ImageShape shape, UiRect rect) {
    UiDrawCommand c;
    c.shape = shape;
    c.rect = rect;
    // Green is above 1, so any clamp between the command and its vertices would break the colour
    // comparison in the shape test.
    c.color = {0.2f, 3.0f, 0.4f, 1};
    return c;
}

// Twice the covered area of the triangles.
float Area(const SpriteList& list) {
    // The cross product of two edges is twice a triangle's area, so the sum is halved on return.
    // The absolute value makes winding irrelevant, and overlapping triangles count twice, so
    // overdraw shows up as too much area.
    float twice = 0;
    const auto& v = list.Vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector3 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        twice += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return twice / 2;
}

TEST(UiDrawListTest, ShapesStayInsideTheirOutlineAndCoverItsArea) {
    constexpr float kPi = 3.14159265f;
    const UiRect rect{{100, 200}, {300, 100}};
    struct Case {
        const char* name;
        ImageShape shape;
        float radius;
        float area;
    };
    // A rounded corner loses its 40 by 40 square less a quarter circle. Four of them lose (4 - pi)
    // * 1600, about 1373, which leaves about 28627 of 30000. The circle fills its rectangle as an
    // ellipse with half axes 150 and 50, about 23562.
    const Case cases[] = {
        {"rectangle", ImageShape::Rect, 0, 300 * 100},
        {"rounded rectangle", ImageShape::RoundedRect, 40, 300 * 100 - (4 - kPi) * 40 * 40},
        {"circle", ImageShape::Circle, 0, kPi * 150 * 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiDrawList list;
        UiDrawCommand command = ShapeCommand(c.shape, rect);
        command.cornerRadius = c.radius;
        list.Submit(command);
        const SpriteList& sprites = list.Sprites();
        ASSERT_FALSE(sprites.Empty());
        // Curves are approximated by straight edges, so one percent is allowed: about 236 for the
        // ellipse.
        EXPECT_NEAR(Area(sprites), c.area, c.area * 0.01f);
        for (const SpriteVertex& v : sprites.Vertices()) {
            EXPECT_EQ(v.color, command.color);  // unclamped: the shader clamps
            EXPECT_GE(v.position.x, rect.min.x - 1e-3f);
            EXPECT_LE(v.position.x, rect.Max().x + 1e-3f);
            EXPECT_GE(v.position.y, rect.min.y - 1e-3f);
            EXPECT_LE(v.position.y, rect.Max().y + 1e-3f);
        }
    }
}

TEST(UiDrawListTest, ARadialFillSweepsItsShareFromItsOrigin) {
    const UiRect rect{{0, 0}, {200, 200}};
    struct Case {
        FillOrigin origin;
        bool clockwise;
        Vector2 quadrant;  // the sign of the quarter a 0.25 fill covers, from the centre
    };
    // Positive y is up here: clockwise from the top covers the upper right quarter. Right
    // clockwise and bottom counter-clockwise meet in the same lower right quarter.
    const Case cases[] = {
        {FillOrigin::Top, true, {1, 1}},
        {FillOrigin::Top, false, {-1, 1}},
        {FillOrigin::Right, true, {1, -1}},
        {FillOrigin::Bottom, false, {1, -1}},
    };
    for (const Case& c : cases) {
        UiDrawList list;
        UiDrawCommand command = ShapeCommand(ImageShape::Rect, rect);
        command.radial = true;
        command.fillAmount = 0.25f;
        command.fillOrigin = c.origin;
        command.fillClockwise = c.clockwise;
        list.Submit(command);
        EXPECT_NEAR(Area(list.Sprites()), 200 * 200 / 4.0f, 50);
        for (const SpriteVertex& v : list.Sprites().Vertices()) {
            // Multiplying by the sign folds the expected side onto the positive one. With a sign
            // of -1, x = 40 gives 60 and passes, while x = 140 gives -40 and fails.
            EXPECT_GE((v.position.x - 100) * c.quadrant.x, -1e-3f);
            EXPECT_GE((v.position.y - 100) * c.quadrant.y, -1e-3f);
        }
    }
    // A fill of zero must add no vertices at all, not triangles without area.
    UiDrawList empty;
    UiDrawCommand none = ShapeCommand(ImageShape::Circle, rect);
    none.radial = true;
    none.fillAmount = 0;
    empty.Submit(none);
    EXPECT_TRUE(empty.Sprites().Empty());
}

TEST(UiDrawListTest, TextLinesAlignInsideTheirBlockAndAnOutlineDrawsFirst) {
    Font& font = Font::Default();
    ASSERT_TRUE(font.IsLoaded());
    const std::string text = "Clicks: 12\nOK";
    const Vector2 block = font.Measure(text, 40);
    // Submits the two-line text with the given anchor and returns the lowest and highest x of its
    // last line.
    auto lastLineSpan = [&](TextAnchor anchor, float outline) {
        UiDrawList list;
        list.SetFont(&font, 2);
        UiDrawCommand c;
        c.kind = UiDrawCommand::Kind::Text;
        c.text = text;
        c.fontSize = 40;
        c.textOrigin = {500, 500};
        c.textSize = block;
        c.alignment = anchor;
        c.color = {1, 1, 1, 1};
        c.outlineWidth = outline;
        list.Submit(c);
        // The last two glyph quads are "OK" of the main colour (the outline, if any, came before).
        const auto& v = list.Sprites().Vertices();
        // Two glyphs of six vertices each make 12. ASSERT cannot be used here, since the lambda
        // returns a value.
        EXPECT_GE(v.size(), 12u);
        float lo = 1e9f, hi = -1e9f;
        for (size_t i = v.size() - 12; i < v.size(); ++i) {
            EXPECT_EQ(v[i].color, Color(1, 1, 1, 1));
            lo = std::min(lo, v[i].position.x);
            hi = std::max(hi, v[i].position.x);
        }
        if (outline > 0) {
            // The command sets no outline colour, so black is the default. Coming first in the
            // list puts the outline beneath the main glyphs.
            EXPECT_EQ(v.front().color, Color(0, 0, 0, 1));
        }
        return std::make_pair(lo, hi);
    };
    const auto left = lastLineSpan(TextAnchor::UpperLeft, 0);
    const auto centre = lastLineSpan(TextAnchor::MiddleCenter, 0);
    const auto right = lastLineSpan(TextAnchor::LowerRight, 2);
    // "OK" is narrower than the first line, so if the anchor were ignored it would start at 500 in
    // all three cases and miss the centre and right checks. The 6 units leave room for the gap
    // between a glyph and its quad.
    EXPECT_NEAR(left.first, 500, 6);
    EXPECT_NEAR(right.second, 500 + block.x, 6);
    EXPECT_NEAR((centre.first + centre.second) / 2, 500 + block.x / 2, 6);
}

}  // namespace
