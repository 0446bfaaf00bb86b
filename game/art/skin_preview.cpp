// The skin preview: a sticker of the fighter (one ink outline around the whole figure, then its parts).
#include "game/art/skin_preview.h"

#include <array>
#include <cmath>
#include <vector>

#include "game/art/hud_style.h"
#include "platform/render/painter.h"

namespace Game::SkinPreview {

using Platform::Paint;
using Platform::Painter;

using Platform::Color;
using Platform::Vector2;

namespace {
// How far the ink pass grows its shapes, in design units; the picture is 100 wide.
constexpr float kOutline = 2.4f;
constexpr Color kDark{0.16f, 0.15f, 0.20f, 1};
constexpr Color kGoldTrim{1.0f, 0.84f, 0.20f, 1};

// Scales the colour channels and leaves alpha alone; k below 1 darkens, and nothing clamps a k
// above 1.
Color Shade(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// Moves each channel the share t of its way to 1: 0.5 at t = 0.4 gives 0.7.
Color Lighten(const Color& c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// The top half of a circle, closed by its diameter: a beanie or a helmet's dome.
std::vector<Vector2> Dome(Vector2 centre, float radius) {
    std::vector<Vector2> points;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        // The angle runs from pi to 2 pi, where the sine is negative; y grows downwards here, so
        // the points lie above the centre. Centre (50, 32) with radius 21 goes from (29, 32) over
        // (50, 11) to (71, 32). The cast keeps the division from being done in integers.
        const float a = 3.14159265f * (1.0f + static_cast<float>(i) / kSteps);
        points.push_back(centre + radius * Vector2(std::cos(a), std::sin(a)));
    }
    return points;
}

// Reflects points about x = 50, the middle of the 100-unit design space, so 34 becomes 66. Their
// order is kept, which reverses the winding.
template <size_t N>
std::array<Vector2, N> Mirror(const std::array<Vector2, N>& points) {
    std::array<Vector2, N> out;
    for (size_t i = 0; i < N; ++i) out[i] = {100 - points[i].x, points[i].y};
    return out;
}

// Paints the accessory; `ink` is the outline pass (everything in the one paint).
void AccessoryShapes(Painter& p, const SkinLook& look, bool ink) {
    const Color a = look.accessoryColor;
    // In the ink pass the colour passed in is ignored, so both passes can run the same drawing
    // calls.
    auto pick = [&](Color c) { return ink ? Paint(HudStyle::kInk) : Paint(c); };
    switch (look.accessory) {
        case Accessory::None:
        case Accessory::Halo:  // drawn after the outline pass: it floats
            break;
        case Accessory::BobbleHat:
            // The bobble reaches down to y 18.5 and the beanie's top is at 13.5, so the two
            // overlap without a gap.
            p.Circle({50, 12}, 6.5f, pick(a));
            break;
        case Accessory::Helmet:
            // The shell tops out at y 11, above the beanie's 13.5, and so hides the hat under it.
            p.Polygon(Dome({50, 32}, 21), pick(a));
            p.Ellipse({50, 31}, {25, 4.5f}, pick(Shade(a, 0.85f)));
            break;
        case Accessory::Crown: {
            const std::array<Vector2, 7> crown = {Vector2{34, 25}, Vector2{34, 10}, Vector2{42, 17},
                                                  Vector2{50, 5},  Vector2{58, 17}, Vector2{66, 10},
                                                  Vector2{66, 25}};
            // The gradient's ends, 5 and 25, are the heights of the middle tip and the base; move
            // them together with the points.
            p.Polygon(crown, ink ? Paint(HudStyle::kInk)
                                 : Paint::Vertical(Lighten(a, 0.4f), 5, Shade(a, 0.85f), 25));
            // These repeat the three tips of the polygon above and must follow any change to it.
            for (Vector2 tip : {Vector2{34, 10}, Vector2{50, 5}, Vector2{66, 10}})
                p.Circle(tip, 2.4f, pick(a));
            break;
        }
        case Accessory::Horns: {
            const std::array<Vector2, 5> left = {Vector2{34, 25}, Vector2{24, 19}, Vector2{17, 5},
                                                 Vector2{28, 12}, Vector2{39, 20}};
            p.Polygon(left, pick(a));
            p.Polygon(Mirror(left), pick(a));
            break;
        }
        case Accessory::Headphones:
            // The span is centred on 270 degrees, which is straight up with y growing downwards,
            // so the band passes over the head.
            p.Arc({50, 33}, 22, 4.5f, 195, 345, pick(kDark));
            p.RoundedRect({24, 29}, {34, 46}, 4, pick(a));
            p.RoundedRect({66, 29}, {76, 46}, 4, pick(a));
            break;
        case Accessory::TopHat:
            p.RoundedRect({37, 2}, {63, 23}, 2, pick(a));
            p.Ellipse({50, 23}, {21, 3.8f}, pick(a));
            break;
        case Accessory::Cap:
            p.Polygon(Dome({50, 32}, 20), pick(a));
            // The peak turned to one side, so the cap never reads as a helmet.
            p.Ellipse({62, 31}, {17, 4.5f}, pick(Shade(a, 0.8f)), -6);
            break;
        case Accessory::Antlers: {
            // Both side pieces start on the main beam: the branch at its middle point (32, 9), the
            // tine at (36, 14), halfway along its lower piece.
            const std::array<Vector2, 3> main = {Vector2{40, 19}, Vector2{32, 9}, Vector2{27, 1}};
            const std::array<Vector2, 2> branch = {Vector2{32, 9}, Vector2{22, 10}};
            const std::array<Vector2, 2> tine = {Vector2{36, 14}, Vector2{39, 5}};
            for (bool right : {false, true}) {
                // Generic because the point arrays differ in length; the left side is used as
                // written and the right one mirrored.
                auto side = [&](auto pts) { return right ? Mirror(pts) : pts; };
                p.Polyline(side(main), 4, pick(a));
                p.Polyline(side(branch), 3.5f, pick(a));
                p.Polyline(side(tine), 3.5f, pick(a));
            }
            break;
        }
        case Accessory::Earmuffs:
            p.Arc({50, 33}, 21, 3, 200, 340, pick(Shade(a, 0.8f)));
            // The pads sit at 50 - 21 and 50 + 21, the radius of the band above.
            p.Circle({29, 38}, 7.5f, pick(a));
            p.Circle({71, 38}, 7.5f, pick(a));
            break;
        case Accessory::WizardHat: {
            const std::array<Vector2, 3> cone = {Vector2{31, 28}, Vector2{56, 4}, Vector2{69, 28}};
            p.Polygon(cone, pick(a));
            p.Ellipse({50, 28}, {24, 4.5f}, pick(Shade(a, 0.85f)));
            break;
        }
        case Accessory::Propeller:
            // The stick ends at y 15, inside the hat, whose top is at 13.5. The blades meet at x
            // 50, where the hub is painted over the join.
            p.Line({50, 8}, {50, 15}, 2, pick(kDark));
            p.Ellipse({41, 7}, {9, 2.6f}, pick(a));
            p.Ellipse({59, 7}, {9, 2.6f}, pick(Shade(a, 0.8f)));
            p.Circle({50, 7.5f}, 2.5f, pick(kDark));
            break;
        case Accessory::Bow: {
            const std::array<Vector2, 3> left = {Vector2{62, 20}, Vector2{51, 12}, Vector2{52, 28}};
            const std::array<Vector2, 3> right = {Vector2{62, 20}, Vector2{73, 12}, Vector2{72, 28}};
            p.Polygon(left, pick(a));
            p.Polygon(right, pick(a));
            p.Circle({62, 20}, 3.2f, pick(Shade(a, 0.8f)));
            break;
        }
        case Accessory::Mohawk: {
            // The base at y 20 lies inside the beanie, whose edge at x 39 is near y 17, so the
            // spikes grow out of the hat.
            const std::array<Vector2, 7> spikes = {Vector2{39, 20}, Vector2{41, 4},  Vector2{46, 13},
                                                   Vector2{50, 0},  Vector2{54, 13}, Vector2{59, 4},
                                                   Vector2{61, 20}};
            p.Polygon(spikes, pick(a));
            break;
        }
        case Accessory::Bunny:
            p.Ellipse({42, 13.5f}, {5.5f, 10}, pick(a), -12);
            p.Ellipse({58, 13.5f}, {5.5f, 10}, pick(a), 12);
            // The pink linings lie inside the ears and add nothing to the outline, so the ink pass
            // leaves them out.
            if (!ink) {
                p.Ellipse({42, 14}, {2.5f, 7}, Color{1.0f, 0.70f, 0.78f, 1}, -12);
                p.Ellipse({58, 14}, {2.5f, 7}, Color{1.0f, 0.70f, 0.78f, 1}, 12);
            }
            break;
    }
}

// Runs after both passes of the figure, with the grow back at 0, so what it paints gets no ink
// edge unless it draws one itself, as the halo does.
void AccessoryDetails(Painter& p, const SkinLook& look) {
    const Color a = look.accessoryColor;
    switch (look.accessory) {
        case Accessory::BobbleHat:
            p.RoundedRect({34, 20}, {66, 24}, 2, a);
            break;
        case Accessory::Helmet:
            p.Circle({50, 21}, 5, Color{0.80f, 0.14f, 0.10f, 1});
            p.Ellipse({42, 17}, {5, 2.5f}, Color{1, 1, 1, 0.45f}, -25);
            break;
        case Accessory::Crown:
            p.Circle({50, 19}, 2.8f, Color{0.90f, 0.12f, 0.20f, 1});
            p.Circle({41, 21}, 2.1f, Color{0.20f, 0.45f, 0.95f, 1});
            p.Circle({59, 21}, 2.1f, Color{0.20f, 0.75f, 0.35f, 1});
            break;
        case Accessory::Headphones:
            p.RoundedRect({26, 32}, {32, 43}, 2, Lighten(a, 0.35f));
            p.RoundedRect({68, 32}, {74, 43}, 2, Lighten(a, 0.35f));
            break;
        case Accessory::TopHat:
            // As wide as the hat's crown, 37 to 63, with square corners so that it meets both
            // sides.
            p.RoundedRect({37, 16}, {63, 20.5f}, 0, Color{0.82f, 0.14f, 0.20f, 1});
            break;
        case Accessory::Cap:
            p.Circle({50, 13.5f}, 2, Shade(a, 0.7f));
            break;
        case Accessory::Halo:
            p.Ellipse({50, 7}, {23, 8.5f}, Color{a.r, a.g, a.b, 0.35f});
            // This ellipse is 2 units wider on each side than the coloured one over it, and what
            // stays visible is the halo's outline.
            p.Ellipse({50, 7}, {19, 6.2f}, HudStyle::kInk);
            p.Ellipse({50, 7}, {17, 4.6f}, a);
            // The hole is cut out of the pixels already painted. Erasing must be switched off
            // again, or the stars Draw paints afterwards would erase as well.
            p.SetErasing(true);
            p.Ellipse({50, 7}, {11, 1.8f}, Color{0, 0, 0, 1});
            p.SetErasing(false);
            break;
        case Accessory::WizardHat:
            p.Star({48, 17}, 3.6f, 1.5f, 5, HudStyle::kWhite);
            p.Star({59, 22}, 2.5f, 1.0f, 5, HudStyle::kWhite);
            break;
        default:
            break;
    }
}
}  // namespace

// Paint order is the only depth here: glow, ground shadow, ink, coloured figure, face, accessory
// details, then sparkles. Moving a step changes what covers what.
void Draw(Painter& p, const SkinLook& look) {
    if (look.legendary) {
        // The gradient reaches alpha 0 at 50, the circle's own radius, so the glow has no visible
        // rim.
        p.Circle({50, 52}, 50,
                 Paint::Radial({1.0f, 0.90f, 0.40f, 0.85f}, {50, 52}, {1.0f, 0.80f, 0.20f, 0}, 50));
    }
    p.Ellipse({50, 94}, {25, 4.5f}, Color{0.05f, 0.08f, 0.20f, 0.22f});

    const Color jacket = look.jacket, trousers = look.trousers, hat = look.hat, scarf = look.scarf;
    const std::vector<Vector2> beanie = Dome({50, 33}, 19.5f);
    const std::array<Vector2, 4> tail = {Vector2{56, 53}, Vector2{64, 53}, Vector2{67, 71}, Vector2{58, 71}};
    // Draws the whole body from back to front and is called once for ink and once for colour. A
    // part added here gets its outline with no further work; one added after the calls gets none.
    auto figure = [&](bool ink) {
        auto pick = [&](Color c) { return ink ? Paint(HudStyle::kInk) : Paint(c); };
        p.RoundedRect({37, 74}, {48, 92}, 5, pick(trousers));
        p.RoundedRect({52, 74}, {63, 92}, 5, pick(trousers));
        p.RoundedRect({35, 87}, {49, 95}, 4, pick(kDark));
        p.RoundedRect({51, 87}, {65, 95}, 4, pick(kDark));
        // The arms come before the body, which covers their shoulder ends, and the mittens then
        // cover the lower ends. The darker shade sets the sleeves off from the jacket.
        p.Line({31, 60}, {23, 77}, 11, pick(Shade(jacket, 0.85f)));
        p.Line({69, 60}, {77, 77}, 11, pick(Shade(jacket, 0.85f)));
        p.Circle({22, 79}, 6, pick(scarf));
        p.Circle({78, 79}, 6, pick(scarf));
        // The gradient spans the body's full height, 68 - 18 = 50 to 68 + 18 = 86.
        p.Ellipse({50, 68}, {21, 18},
                  ink ? Paint(HudStyle::kInk)
                      : Paint::Vertical(Lighten(jacket, 0.2f), 50, Shade(jacket, 0.88f), 86));
        p.Polygon(tail, pick(scarf));
        // Painted after the tail to hide its top edge at y 53.
        p.RoundedRect({33, 49}, {67, 56}, 3.5f, pick(scarf));
        p.Circle({50, 34}, 18, pick(look.face));
        p.Polygon(beanie, pick(hat));
        // The turned-up brim covers the straight lower edge of the beanie at y 33.
        p.RoundedRect({30, 27}, {70, 34}, 3.5f, pick(Shade(hat, 0.82f)));
        AccessoryShapes(p, look, ink);
    };
    // All the ink goes down before any colour, so the colour pass hides it wherever parts overlap
    // and it shows only around the outside. The grow must be 0 again for the second pass, or the
    // colours would spread over the outline.
    p.SetGrow(kOutline);
    figure(true);
    p.SetGrow(0);
    figure(false);

    // Details inside the silhouette.
    p.Line({50, 57}, {50, 84}, 1.6f, Shade(jacket, 0.7f));
    p.RoundedRect({57, 62}, {66, 64}, 1, Shade(scarf, 0.8f));
    // The belt's ends, 31 and 69, match the body's width at y 76, so it stays within the jacket.
    if (look.legendary) p.RoundedRect({31, 72}, {69, 76}, 2, kGoldTrim);
    p.Circle({43.5f, 36}, 2.7f, HudStyle::kInk);
    p.Circle({56.5f, 36}, 2.7f, HudStyle::kInk);
    // Both highlights are shifted the same way, 0.9 right and 0.9 up from their eye, and not
    // mirrored, so the light seems to come from one side.
    p.Circle({44.4f, 35.1f}, 0.9f, HudStyle::kWhite);
    p.Circle({57.4f, 35.1f}, 0.9f, HudStyle::kWhite);
    p.Ellipse({38.5f, 41}, {3.3f, 2}, Color{1.0f, 0.45f, 0.45f, 0.45f});
    p.Ellipse({61.5f, 41}, {3.3f, 2}, Color{1.0f, 0.45f, 0.45f, 0.45f});
    // From 30 to 150 degrees the arc passes through 90, the lowest point with y growing downwards,
    // which makes it a smile.
    p.Arc({50, 39}, 4.5f, 1.6f, 30, 150, HudStyle::kInk);
    AccessoryDetails(p, look);

    if (look.legendary) {
        // The sparkles stand around the figure near the picture's sides; their inner radius is 28%
        // of the outer, so 6.5 gives 1.82 and thin points.
        for (const auto& [at, size] : {std::pair{Vector2{14, 24}, 6.5f}, std::pair{Vector2{86, 30}, 5.5f},
                                       std::pair{Vector2{84, 72}, 4.5f}, std::pair{Vector2{15, 66}, 4.0f}})
            p.Star(at, size, size * 0.28f, 4, HudStyle::kWhite);
    }
}

}  // namespace Game::SkinPreview
