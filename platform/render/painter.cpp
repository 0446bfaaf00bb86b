// Painter: every shape is a signed distance; its coverage of a pixel is the distance over one pixel.
#include "platform/render/painter.h"

#include <algorithm>
#include <cmath>

namespace Platform {

using Platform::Color;
using Platform::Vector2;

namespace {
// Turns shapes into pixels by measuring signed distances. The shape methods work out a bounding
// box and a distance function in design units and hand both to Fill, which does the coverage,
// erasing and blending; Line and Arc go through Polyline, and Star through Polygon. Sample gives
// Fill the paint's colour at a point. The pixel buffer, the erase flag and the grow amount are
// shared by all shapes, so the order of calls decides what lies on top. Pixels converts the result
// to bytes and leaves the buffer as it was.
constexpr float kPi = 3.14159265359f;

// Projects p onto the line and clamps the share h to the segment, which is what rounds the ends.
// With a = (0, 0), b = (10, 0) and p = (13, 4), h is 1.3 cut to 1 and the distance is 5. When a
// equals b, h is 0 and the distance is to that point.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 pa = p - a, ba = b - a;
    const float lengthSquared = glm::dot(ba, ba);
    const float h = lengthSquared > 0 ? std::clamp(glm::dot(pa, ba) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

// Measures to the box shrunk by the radius, then takes the radius off again. The first term counts
// outside that inner box, the second inside it. For half (4, 2), radius 1 and p at the centre, q
// is (-3, -1) and the result is 0 - 1 - 1 = -2.
float RoundedBoxDistance(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    const Vector2 q = glm::abs(p - centre) - half + Vector2(radius);
    return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// With y down, growing angles turn clockwise on screen: 0 is right, 90 down, -90 up.
Vector2 OnCircle(Vector2 centre, float radius, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return centre + radius * Vector2(std::cos(a), std::sin(a));
}
}  // namespace

Paint Paint::Linear(Color from, Vector2 p0, Color to, Vector2 p1) {
    Paint paint;
    paint.kind = Kind::Linear;
    paint.from = from;
    paint.to = to;
    paint.p0 = p0;
    paint.p1 = p1;
    return paint;
}

Paint Paint::Vertical(Color top, float y0, Color bottom, float y1) {
    return Linear(top, {0, y0}, bottom, {0, y1});
}

Paint Paint::Radial(Color centre, Vector2 at, Color edge, float radius) {
    Paint paint;
    paint.kind = Kind::Radial;
    paint.from = centre;
    paint.to = edge;
    paint.p0 = at;
    paint.p1 = at + Vector2(radius, 0);
    return paint;
}

// Members are computed from ones declared before them in the class, so that declaration order
// matters. A 200 x 100 buffer with a design width of 50 gets 4 pixels per unit and a design size
// of 50 x 25.
Painter::Painter(int width, int height, float designWidth)
    : _width(std::max(1, width)),
      _height(std::max(1, height)),
      _pixelsPerUnit(static_cast<float>(_width) / std::max(designWidth, 1e-3f)),
      _designSize(designWidth, static_cast<float>(_height) / _pixelsPerUnit),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height), Color(0, 0, 0, 0)) {}

Color Painter::Sample(const Paint& paint, Vector2 p) const {
    switch (paint.kind) {
        case Paint::Kind::Solid:
            return paint.from;
        case Paint::Kind::Linear: {
            const Vector2 axis = paint.p1 - paint.p0;
            const float lengthSquared = glm::dot(axis, axis);
            // The share of the way along the axis; points beyond either end keep that end's
            // colour, and coinciding ends give plain `from`.
            const float t = lengthSquared > 0 ? glm::dot(p - paint.p0, axis) / lengthSquared : 0.0f;
            return Mix(paint.from, paint.to, std::clamp(t, 0.0f, 1.0f));
        }
        case Paint::Kind::Radial: {
            const float radius = glm::length(paint.p1 - paint.p0);
            const float t = radius > 0 ? glm::length(p - paint.p0) / radius : 0.0f;
            return Mix(paint.from, paint.to, std::clamp(t, 0.0f, 1.0f));
        }
    }
    return paint.from;
}

// Bounds and distance are in design units. The bounds must enclose the whole ungrown shape, since
// pixels beyond them and their margin are not visited.
template <class Distance>
void Painter::Fill(Vector2 designMin, Vector2 designMax, const Paint& paint, Distance&& distance,
                   bool trueDistance) {
    // Only positive growth widens the box; a shrunk shape still fits the one it was given.
    designMin -= Platform::Vector2(std::max(_grow, 0.0f));
    designMax += Platform::Vector2(std::max(_grow, 0.0f));
    // One pixel of margin for the anti-aliased edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(designMin.x * _pixelsPerUnit)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(designMin.y * _pixelsPerUnit)) - 1);
    // The ends are exclusive, so a shape wholly off the buffer gives an empty range and paints
    // nothing.
    const int x1 = std::min(_width, static_cast<int>(std::ceil(designMax.x * _pixelsPerUnit)) + 1);
    const int y1 = std::min(_height, static_cast<int>(std::ceil(designMax.y * _pixelsPerUnit)) + 1);
    // A true distance changes no faster than the point moves: a tile of pixels whose centre is
    // farther from the edge than its corners reach lies wholly outside (nothing to paint) or wholly
    // within (full coverage), and its pixels need no distance of their own. Half a pixel more keeps
    // rounding on the safe side, so the pixels are the ones the distance would give.
    constexpr int kTile = 8;
    const float edge = 0.5f / _pixelsPerUnit;
    for (int ty = y0; ty < y1; ty += kTile) {
        const int tyEnd = std::min(ty + kTile, y1);
        for (int tx = x0; tx < x1; tx += kTile) {
            const int txEnd = std::min(tx + kTile, x1);
            bool covered = false;
            if (trueDistance) {
                const Vector2 centre(static_cast<float>(tx + txEnd) * 0.5f / _pixelsPerUnit,
                                     static_cast<float>(ty + tyEnd) * 0.5f / _pixelsPerUnit);
                const Vector2 halfSpan(static_cast<float>(txEnd - tx - 1) * 0.5f,
                                       static_cast<float>(tyEnd - ty - 1) * 0.5f);
                // For a full 8 x 8 tile halfSpan is (3.5, 3.5) and reach about 5.45 pixels, so the
                // tile is skipped when its centre lies about 5.95 pixels or more outside the edge,
                // and covered when as far inside.
                const float reach = (glm::length(halfSpan) + 0.5f) / _pixelsPerUnit;
                const float d = distance(centre) - _grow;
                if (d - reach >= edge) continue;
                covered = d + reach <= -edge;
            }
            for (int y = ty; y < tyEnd; ++y) {
                for (int x = tx; x < txEnd; ++x) {
                    const Vector2 p((static_cast<float>(x) + 0.5f) / _pixelsPerUnit,
                                    (static_cast<float>(y) + 0.5f) / _pixelsPerUnit);
                    // Half a pixel inside the edge gives 1, on the edge 0.5, half a pixel outside
                    // 0. Subtracting _grow moves the edge outward by that many units.
                    const float coverage =
                        covered ? 1.0f
                                : std::clamp(0.5f - (distance(p) - _grow) * _pixelsPerUnit, 0.0f, 1.0f);
                    if (coverage <= 0) continue;
                    Color& dst = _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) +
                                         static_cast<size_t>(x)];
                    if (_erasing) {
                        // Only the alpha of `from` counts here and the stored colour stays. Half
                        // coverage by an opaque paint takes an alpha of 0.8 to 0.4.
                        dst.a *= 1.0f - coverage * paint.from.a;
                        continue;
                    }
                    const Color src = Sample(paint, p);
                    const float a = src.a * coverage;
                    // Source-over on straight alpha, hence the division by the new alpha below.
                    // With a = 0.5 over dst.a = 0.5, outA is 0.75 and keep 0.25, so the new colour
                    // is two thirds source.
                    const float outA = a + dst.a * (1 - a);
                    if (outA <= 0) continue;
                    const float keep = dst.a * (1 - a);
                    dst.r = (src.r * a + dst.r * keep) / outA;
                    dst.g = (src.g * a + dst.g * keep) / outA;
                    dst.b = (src.b * a + dst.b * keep) / outA;
                    dst.a = outA;
                }
            }
        }
    }
}

void Painter::Circle(Vector2 centre, float radius, const Paint& paint) {
    Fill(centre - Vector2(radius), centre + Vector2(radius), paint,
         [&](Vector2 p) { return glm::length(p - centre) - radius; });
}

void Painter::Ellipse(Vector2 centre, Vector2 radii, const Paint& paint, float angleDegrees) {
    const float a = angleDegrees * kPi / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    // The longer radius on both axes bounds the ellipse at any angle.
    const float reach = std::max(radii.x, radii.y);
    radii = glm::max(radii, Vector2(1e-4f));
    Fill(
        centre - Vector2(reach), centre + Vector2(reach), paint,
        [&](Vector2 p) {
            const Vector2 d = p - centre;
            // Turns the offset back by the angle, into the ellipse's own axes.
            const Vector2 q(d.x * c + d.y * s, -d.x * s + d.y * c);
            // A close approximation of the distance to an ellipse, exact on circles.
            const float k0 = glm::length(q / radii);
            const float k1 = glm::length(q / (radii * radii));
            // On a circle of radius 2 at distance 3, k0 is 1.5 and k1 0.75, giving 1.5 * 0.5 /
            // 0.75 = 1. At the exact centre k1 is 0, so the shorter radius is used.
            return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
        },
        false);
}

void Painter::RoundedRect(Vector2 min, Vector2 max, float radius, const Paint& paint) {
    const Vector2 centre = (min + max) * 0.5f, half = glm::abs(max - min) * 0.5f;
    // A radius above half the shorter side is cut to it, which gives a pill, or a circle when the
    // sides are equal.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Fill(centre - half, centre + half, paint,
         [&](Vector2 p) { return RoundedBoxDistance(p, centre, half, r); });
}

void Painter::Line(Vector2 a, Vector2 b, float thickness, const Paint& paint) {
    const Vector2 points[2] = {a, b};
    Polyline(points, thickness, paint);
}

void Painter::Polyline(std::span<const Vector2> points, float thickness, const Paint& paint) {
    if (points.empty()) return;
    Vector2 lo = points[0], hi = points[0];
    for (Vector2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float half = thickness * 0.5f;
    // Taking the nearest segment makes one shape of them all, so a translucent paint is laid once
    // where segments meet. A single point gives a round dot.
    Fill(lo - Vector2(half), hi + Vector2(half), paint, [&](Vector2 p) {
        float d = glm::length(p - points[0]);
        for (size_t i = 1; i < points.size(); ++i)
            d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
        return d - half;
    });
}

void Painter::Polygon(std::span<const Vector2> corners, const Paint& paint) {
    if (corners.size() < 3) return;
    Vector2 lo = corners[0], hi = corners[0];
    for (Vector2 p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Keeps the smallest squared distance to an edge and takes the root once at the end. The sign
    // flips at each edge that a horizontal ray from p crosses, so an odd count means inside.
    Fill(lo, hi, paint, [&](Vector2 p) {
        const size_t n = corners.size();
        float d = glm::dot(p - corners[0], p - corners[0]);
        float sign = 1;
        // j trails i and starts at the last corner, so the closing edge is included.
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const Vector2 e = corners[j] - corners[i], w = p - corners[i];
            const Vector2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= corners[i].y, c2 = p.y<corners[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    });
}

void Painter::Ring(Vector2 centre, float radius, float thickness, const Paint& paint) {
    const float reach = radius + thickness * 0.5f;
    // With radius 10 and thickness 4, points 8 and 12 from the centre both give 0, and one at 10
    // gives -2.
    Fill(centre - Vector2(reach), centre + Vector2(reach), paint,
         [&](Vector2 p) { return std::abs(glm::length(p - centre) - radius) - thickness * 0.5f; });
}

void Painter::RoundedRectOutline(Vector2 min, Vector2 max, float radius, float thickness,
                                 const Paint& paint) {
    const Vector2 centre = (min + max) * 0.5f, half = glm::abs(max - min) * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const Vector2 reach = half + Vector2(thickness * 0.5f);
    Fill(centre - reach, centre + reach, paint,
         [&](Vector2 p) { return std::abs(RoundedBoxDistance(p, centre, half, r)) - thickness * 0.5f; });
}

void Painter::Arc(Vector2 centre, float radius, float thickness, float fromDegrees, float toDegrees,
                  const Paint& paint) {
    // Keeps each step under 6 degrees: a quarter turn gets 16 steps of about 5.6 degrees.
    const int steps = std::max(2, static_cast<int>(std::abs(toDegrees - fromDegrees) / 6.0f) + 1);
    std::vector<Vector2> points;
    points.reserve(static_cast<size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i)
        points.push_back(OnCircle(centre, radius,
                                  fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / steps));
    Polyline(points, thickness, paint);
}

void Painter::Star(Vector2 centre, float outerRadius, float innerRadius, int points, const Paint& paint) {
    points = std::max(points, 2);
    std::vector<Vector2> corners;
    corners.reserve(static_cast<size_t>(points) * 2);
    for (int i = 0; i < points * 2; ++i) {
        // Five points make 10 corners 36 degrees apart, even ones on the outer radius.
        const float degrees = -90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points);
        corners.push_back(OnCircle(centre, i % 2 == 0 ? outerRadius : innerRadius, degrees));
    }
    Polygon(corners, paint);
}

// Erases with the distance turned round, negative outside the circle, over the whole design space.
// Grow is set aside because it would shrink the circle that is kept; both settings are put back
// for the shapes that follow.
void Painter::ClipToCircle(Vector2 centre, float radius) {
    const bool wasErasing = _erasing;
    const float grow = _grow;
    _erasing = true;
    _grow = 0;
    Fill(Vector2(0.0f), _designSize, Paint(Color(0, 0, 0, 1)),
         [&](Vector2 p) { return radius - glm::length(p - centre); });
    _erasing = wasErasing;
    _grow = grow;
}

std::vector<uint8_t> Painter::Pixels() const {
    const size_t count = _pixels.size();
    std::vector<uint8_t> out(count * 4);
    // Half away from zero, as lround rounds, without its cost: the sum is exact in double.
    auto byte = [](float v) {
        return static_cast<uint8_t>(static_cast<double>(std::clamp(v, 0.0f, 1.0f) * 255.0f) + 0.5);
    };
    for (size_t i = 0; i < count; ++i) {
        const Color& c = _pixels[i];
        out[i * 4 + 0] = byte(c.r);
        out[i * 4 + 1] = byte(c.g);
        out[i * 4 + 2] = byte(c.b);
        out[i * 4 + 3] = byte(c.a);
    }
    // Neighbours are read from _pixels, not from `out`, so colour spreads by one pixel only and
    // the scan order does not matter. The alpha byte stays 0.
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x);
            if (out[i * 4 + 3] != 0) continue;
            float r = 0, g = 0, b = 0, weight = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
                    const Color& n = _pixels[static_cast<size_t>(ny) * static_cast<size_t>(_width) +
                                             static_cast<size_t>(nx)];
                    if (n.a <= 0) continue;
                    // Weighting by alpha lets a nearly opaque neighbour count for more than a
                    // faint one.
                    r += n.r * n.a;
                    g += n.g * n.a;
                    b += n.b * n.a;
                    weight += n.a;
                }
            }
            if (weight <= 0) continue;
            out[i * 4 + 0] = byte(r / weight);
            out[i * 4 + 1] = byte(g / weight);
            out[i * 4 + 2] = byte(b / weight);
        }
    }
    return out;
}

}  // namespace Platform
