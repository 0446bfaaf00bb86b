// Painter: a small anti-aliased 2D painter of circles, ellipses, rounded rectangles, lines and polygons
// into an RGBA buffer, for the HUD's icons, button faces and skin previews.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/math.h"

namespace Platform {

// How a shape is coloured: one colour, or a gradient between two points of the design space (a linear
// one along p0 -> p1, a radial one from p0 out to the distance of p1).
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Platform::Color from{1, 1, 1, 1};
    Platform::Color to{1, 1, 1, 1};
    Platform::Vector2 p0{0.0f};
    Platform::Vector2 p1{0.0f};

    Paint() = default;
    Paint(Platform::Color color) : from(color), to(color) {}  // NOLINT: a colour reads as a solid paint
    static Paint Linear(Platform::Color from, Platform::Vector2 p0, Platform::Color to, Platform::Vector2 p1);
    // Top-to-bottom gradient between two heights.
    static Paint Vertical(Platform::Color top, float y0, Platform::Color bottom, float y1);
    static Paint Radial(Platform::Color centre, Platform::Vector2 at, Platform::Color edge, float radius);
};

// Shapes are given in a design space (y down, as images are stored) that spans the whole buffer, so the
// same drawing code paints an icon at any resolution. Every edge is anti-aliased over one pixel.
class Painter {
public:
    // A buffer of width x height pixels; the design space is `designWidth` wide and as tall as the
    // buffer's aspect makes it.
    Painter(int width, int height, float designWidth);

    int Width() const { return _width; }
    int Height() const { return _height; }
    Platform::Vector2 DesignSize() const { return _designSize; }

    // Erasing cuts holes: whatever the shape covers becomes transparent in proportion to its coverage.
    void SetErasing(bool erasing) { _erasing = erasing; }
    // Every shape painted while this is set is grown (or, negative, shrunk) by this many design units
    // on all sides: painting a drawing grown in a dark colour, then as it is, outlines it.
    void SetGrow(float units) { _grow = units; }

    void Circle(Platform::Vector2 centre, float radius, const Paint& paint);
    void Ellipse(Platform::Vector2 centre, Platform::Vector2 radii, const Paint& paint,
                 float angleDegrees = 0);
    void RoundedRect(Platform::Vector2 min, Platform::Vector2 max, float radius, const Paint& paint);
    // A round-capped line of the given thickness.
    void Line(Platform::Vector2 a, Platform::Vector2 b, float thickness, const Paint& paint);
    // Connected round-capped segments through the points, painted as one shape (no darker joints).
    void Polyline(std::span<const Platform::Vector2> points, float thickness, const Paint& paint);
    // Any simple polygon, by its corners in order (either winding).
    void Polygon(std::span<const Platform::Vector2> corners, const Paint& paint);
    // Outlines: a band of `thickness` centred on the shape's edge.
    void Ring(Platform::Vector2 centre, float radius, float thickness, const Paint& paint);
    void RoundedRectOutline(Platform::Vector2 min, Platform::Vector2 max, float radius, float thickness,
                            const Paint& paint);
    // An arc of a ring from `fromDegrees` to `toDegrees` (0 = right, clockwise on screen), round caps.
    void Arc(Platform::Vector2 centre, float radius, float thickness, float fromDegrees, float toDegrees,
             const Paint& paint);
    // A star of `points` tips between the two radii, the first tip straight up.
    void Star(Platform::Vector2 centre, float outerRadius, float innerRadius, int points, const Paint& paint);

    // Makes everything outside the circle transparent (a round badge's picture inside its border).
    void ClipToCircle(Platform::Vector2 centre, float radius);

    // RGBA rows from the top. Fully transparent pixels take the colour of their painted neighbours, so
    // a filtered edge does not fade through black.
    std::vector<uint8_t> Pixels() const;

private:
    // `distance` is signed, negative inside. A true distance (never changing faster than the point)
    // lets whole tiles far from the edge be painted or passed over without asking it per pixel; an
    // approximate one is asked for every pixel.
    template <class Distance>
    void Fill(Platform::Vector2 designMin, Platform::Vector2 designMax, const Paint& paint,
              Distance&& distance, bool trueDistance = true);
    Platform::Color Sample(const Paint& paint, Platform::Vector2 p) const;

    int _width, _height;
    float _pixelsPerUnit;
    Platform::Vector2 _designSize;
    bool _erasing = false;
    float _grow = 0;
    std::vector<Platform::Color> _pixels;  // straight (not premultiplied) alpha
};

}  // namespace Platform
