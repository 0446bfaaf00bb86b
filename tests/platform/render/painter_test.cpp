// The HUD's painter: shapes cover the pixels they should with a one-pixel soft edge, either polygon
// winding paints the same, growing and erasing act on the coverage, and transparent edges keep their
// colour so a filtered texture does not fade through black.
#include "platform/render/painter.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

using Platform::Color;
using Platform::Paint;
using Platform::Painter;
using Platform::Vector2;

namespace {

constexpr Color kRed{1, 0, 0, 1};

// One pixel's RGBA of a 20x20 painting, design space 20 wide (one unit per pixel).
std::array<int, 4> PixelAt(const std::vector<uint8_t>& rgba, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * 20 + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

TEST(PainterTest, ShapesCoverTheirPixelsWithASoftEdge) {
    // Edges lie on pixel centres (x.5), so the edge pixel is half covered.
    const std::array<Vector2, 4> clockwise = {Vector2{4, 4}, Vector2{16.5f, 4}, Vector2{16.5f, 16},
                                              Vector2{4, 16}};
    const std::array<Vector2, 4> counter = {Vector2{4, 4}, Vector2{4, 16}, Vector2{16.5f, 16},
                                            Vector2{16.5f, 4}};
    const Vector2 centre{10.5f, 10.5f};
    const struct {
        const char* name;
        std::function<void(Painter&)> paint;
        Vector2 inside, outside, edge;  // pixel indices
    } cases[] = {
        {"circle", [&](Painter& p) { p.Circle(centre, 6, kRed); }, {10, 10}, {2, 2}, {16, 10}},
        {"rounded rectangle",
         [](Painter& p) {
             p.RoundedRect({4, 4}, {16.5f, 16}, 3, kRed);
         },
         {5, 10},
         {1, 1},
         {16, 10}},
        {"line",
         [](Painter& p) {
             p.Line({4, 10.5f}, {16, 10.5f}, 4, kRed);
         },
         {10, 10},
         {10, 4},
         {10, 12}},
        {"polygon, clockwise", [&](Painter& p) { p.Polygon(clockwise, kRed); }, {10, 10}, {2, 10}, {16, 10}},
        {"polygon, counter-clockwise",
         [&](Painter& p) { p.Polygon(counter, kRed); },
         {10, 10},
         {2, 10},
         {16, 10}},
        {"ring", [&](Painter& p) { p.Ring(centre, 6, 2, kRed); }, {16, 10}, {10, 10}, {17, 10}},
        {"grown circle",
         [&](Painter& p) {
             p.SetGrow(3);
             p.Circle(centre, 3, kRed);
         },
         {15, 10},
         {18, 10},
         {16, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Painter painter(20, 20, 20);
        c.paint(painter);
        const std::vector<uint8_t> rgba = painter.Pixels();
        const auto in = PixelAt(rgba, static_cast<int>(c.inside.x), static_cast<int>(c.inside.y));
        EXPECT_EQ(in, (std::array<int, 4>{255, 0, 0, 255}));
        EXPECT_EQ(PixelAt(rgba, static_cast<int>(c.outside.x), static_cast<int>(c.outside.y))[3], 0);
        const int edge = PixelAt(rgba, static_cast<int>(c.edge.x), static_cast<int>(c.edge.y))[3];
        EXPECT_NEAR(edge, 128, 20);
    }
}

TEST(PainterTest, ErasingCutsAndEdgesKeepTheirColourWhereNothingIsPainted) {
    Painter painter(20, 20, 20);
    painter.RoundedRect({0, 0}, {10, 20}, 0, kRed);
    painter.SetErasing(true);
    painter.Circle({5, 10}, 2, Color{0, 0, 0, 1});
    const std::vector<uint8_t> rgba = painter.Pixels();
    EXPECT_EQ(PixelAt(rgba, 5, 10)[3], 0) << "the hole";
    EXPECT_EQ(PixelAt(rgba, 1, 1)[3], 255) << "beside the hole";
    // Just right of the painted half: transparent, but red, not black.
    EXPECT_EQ(PixelAt(rgba, 10, 5), (std::array<int, 4>{255, 0, 0, 0}));
    EXPECT_EQ(PixelAt(rgba, 15, 5)[3], 0);
}

TEST(PainterTest, GradientsRunBetweenTheirPoints) {
    Painter painter(20, 20, 20);
    painter.RoundedRect({0, 0}, {20, 20}, 0, Paint::Vertical({0, 0, 0, 1}, 0, {1, 1, 1, 1}, 20));
    const std::vector<uint8_t> rgba = painter.Pixels();
    EXPECT_LT(PixelAt(rgba, 10, 0)[0], 10);
    EXPECT_NEAR(PixelAt(rgba, 10, 10)[0], 134, 3);  // row 10's centre is 10.5 units down
    EXPECT_GT(PixelAt(rgba, 10, 19)[0], 245);
}

}  // namespace
