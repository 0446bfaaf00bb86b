// The HUD's icons: flat, round shapes with a dark outline so they read on any background.
#include "game/art/hud_icons.h"

#include <array>
#include <cmath>
#include <vector>

#include "game/art/hud_style.h"
#include "platform/render/painter.h"

namespace Game::HudIcons {

using HudStyle::kInk;
using Platform::Color;
using Platform::Paint;
using Platform::Painter;
using Platform::Vector2;

namespace {
// Draws each icon from simple shapes in a 100-unit square where y grows downward and angles run
// from the right through the bottom. Most go through Outlined, which runs the same shapes twice:
// enlarged in ink, then at true size in colour. Details such as shines, screens and pips follow on
// top, with the grow back at 0. LockShape and CheckShape take a Place so that full icons and the
// small marks in Cell share one drawing. Painter state such as grow and erasing lasts between
// calls, so code that changes it must put it back.
constexpr float kOutline = 4;
constexpr Color kRedMark{0.95f, 0.22f, 0.20f, 1};
constexpr Color kShine{1, 1, 1, 0.45f};

// Draws `shapes` grown by the outline in ink, then as they are: shapes(true) is the ink pass.
template <class Shapes>
void Outlined(Painter& p, Shapes&& shapes, float outline = kOutline) {
    p.SetGrow(outline);
    shapes(true);
    p.SetGrow(0);
    shapes(false);
}

// Places a drawing made for the 100-unit square at `at` (its centre) and `scale`.
struct Place {
    Vector2 at{50, 50};
    float scale = 1;
    Vector2 operator()(float x, float y) const { return at + (Vector2(x, y) - Vector2(50, 50)) * scale; }
    float operator()(float length) const { return length * scale; }
};

// Pale gold at `light`, deepening to orange gold at distance `reach`; an off-centre light makes a
// flat shape look rounded.
Paint GoldPaint(Vector2 light, float reach) {
    return Paint::Radial({1.0f, 0.95f, 0.55f, 1}, light, {0.96f, 0.62f, 0.06f, 1}, reach);
}

void LockShape(Painter& p, Place at) {
    Outlined(
        p,
        [&](bool ink) {
            const Paint steel = ink ? Paint(kInk) : Paint(Color{0.78f, 0.82f, 0.90f, 1});
            // Degrees 180 to 360 are the upper half circle. Its ends at x 31 and 69 run on as
            // straight legs down to y 52, past the top of the body at 46, so no gap shows at the
            // joint.
            p.Arc(at(50, 42), at(19), at(10), 180, 360, steel);
            p.Line(at(31, 42), at(31, 52), at(10), steel);
            p.Line(at(69, 42), at(69, 52), at(10), steel);
            // Only the y of these mapped points matters, so their x is just 0. Mapping the
            // gradient's ends keeps the shading aligned with the body when the lock is scaled.
            const Paint body = ink ? Paint(kInk)
                                   : Paint::Vertical({1.0f, 0.97f, 0.80f, 1}, at(0, 44).y,
                                                     {0.96f, 0.72f, 0.22f, 1}, at(0, 90).y);
            p.RoundedRect(at(20, 46), at(80, 90), at(12), body);
        },
        at(kOutline));
    // The keyhole is plain ink, so it needs no outline and is drawn after both passes, where the
    // body can't cover it.
    p.Circle(at(50, 63), at(7), kInk);
    const std::array<Vector2, 4> slot = {at(46, 64), at(54, 64), at(56, 79), at(44, 79)};
    p.Polygon(slot, kInk);
}

void CheckShape(Painter& p, Place at) {
    const std::array<Vector2, 3> tick = {at(22, 52), at(42, 72), at(80, 30)};
    Outlined(
        p, [&](bool ink) { p.Polyline(tick, at(15), ink ? Paint(kInk) : Paint(HudStyle::kWhite)); },
        at(kOutline));
}

// Has its own two passes and is called after the icon is finished, so its ink edge separates the
// red bar from the white shapes beneath.
void Slash(Painter& p) {
    Outlined(p, [&](bool ink) { p.Line({16, 16}, {84, 84}, 10, ink ? Paint(kInk) : Paint(kRedMark)); });
}

void BadgeBorder(Painter& p) {
    // Cuts the finished scene to a circle, so it must follow the scenery and come before the
    // rings, which reach beyond radius 43. The white ring covers 42 to 47 and hides the cut edge,
    // and the ink ring closes the badge from 46.5 to 49.5.
    p.ClipToCircle({50, 50}, 43);
    p.Ring({50, 50}, 44.5f, 5, HudStyle::kWhite);
    p.Ring({50, 50}, 48, 3, kInk);
}
}  // namespace

void Coin(Painter& p) {
    const Vector2 c{50, 50};
    // Two discs, 47 and 43, make the 4-unit rim directly, so a plain circle does without the two
    // passes.
    p.Circle(c, 47, kInk);
    p.Circle(c, 43, GoldPaint({38, 34}, 62));
    p.Ring(c, 33, 4, Color{0.86f, 0.52f, 0.05f, 0.85f});
    p.Star(c, 20, 8.5f, 5, Color{0.90f, 0.55f, 0.06f, 1});
    p.Ellipse({35, 29}, {12, 6.5f}, kShine, -35);
}

void Key(Painter& p) {
    Outlined(p, [&](bool ink) {
        const Paint gold = ink ? Paint(kInk) : GoldPaint({25, 25}, 90);
        p.Ring({32, 32}, 16, 13, gold);
        // The shaft starts about 17 units from the ring's centre, inside the band that spans 9.5
        // to 22.5, so it joins the ring without filling the hole. The two teeth leave the shaft at
        // right angles.
        p.Line({44, 44}, {84, 84}, 12, gold);
        p.Line({70, 70}, {61, 79}, 10, gold);
        p.Line({81, 81}, {72, 90}, 10, gold);
    });
    // With y pointing down, 195 to 270 degrees is the upper left of the ring, where the highlight
    // sits.
    p.Arc({32, 32}, 16, 3.5f, 195, 270, Color{1, 1, 1, 0.7f});
}

void Video(Painter& p) {
    Outlined(p, [&](bool ink) {
        const Paint body = ink ? Paint(kInk) : Paint(HudStyle::kWhite);
        p.RoundedRect({8, 26}, {66, 74}, 12, body);
        // The lens starts at x 60, inside the body that ends at 66, so the two shapes merge under
        // one outline.
        const std::array<Vector2, 3> lens = {Vector2{60, 50}, Vector2{92, 28}, Vector2{92, 72}};
        p.Polygon(lens, body);
    });
    const std::array<Vector2, 3> play = {Vector2{28, 37}, Vector2{28, 63}, Vector2{50, 50}};
    p.Polygon(play, Color{0.95f, 0.35f, 0.20f, 1});
}

void Hand(Painter& p) {
    Outlined(p, [&](bool ink) {
        // All parts share one gradient over the whole height, so fingers, palm and thumb show no
        // seam where they overlap.
        const Paint skin =
            ink ? Paint(kInk) : Paint::Vertical({1.0f, 0.88f, 0.76f, 1}, 10, {0.97f, 0.72f, 0.58f, 1}, 94);
        p.Line({44, 13}, {44, 54}, 17, skin);
        p.Line({58, 47}, {58, 57}, 15, skin);
        p.Line({70, 51}, {70, 61}, 14, skin);
        p.Line({81, 56}, {81, 64}, 12, skin);
        p.RoundedRect({34, 50}, {88, 94}, 18, skin);
        p.Line({37, 66}, {22, 53}, 15, skin);
    });
    p.RoundedRect({39, 8}, {49, 18}, 4, Color{1, 0.96f, 0.92f, 1});
    // Short creases between the finger columns; they are needed because the merged silhouette has
    // no ink between the fingers.
    p.Line({52, 60}, {52, 70}, 2.5f, Color{0.80f, 0.50f, 0.40f, 0.6f});
    p.Line({64, 62}, {64, 72}, 2.5f, Color{0.80f, 0.50f, 0.40f, 0.6f});
}

void Lock(Painter& p) {
    LockShape(p, {});
}

void Gear(Painter& p) {
    const Vector2 c{50, 50};
    std::vector<Vector2> outline;
    constexpr float kPiOver180 = 3.14159265f / 180.0f;
    auto at = [&](float radius, float degrees) {
        return c + radius * Vector2(std::cos(degrees * kPiOver180), std::sin(degrees * kPiOver180));
    };
    // Each tooth adds four points: root at -17 degrees, tip from -10 to 10, root at 17. The next
    // root starts at 45 - 17 = 28, so a straight edge bridges the 11 degrees between teeth. The
    // angles must keep rising, or the polygon would cross itself.
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i);
        outline.push_back(at(33, a - 17));
        outline.push_back(at(45, a - 10));
        outline.push_back(at(45, a + 10));
        outline.push_back(at(33, a + 17));
    }
    Outlined(p, [&](bool ink) {
        p.Polygon(outline,
                  ink ? Paint(kInk) : Paint::Vertical(HudStyle::kWhite, 5, {0.80f, 0.85f, 0.95f, 1}, 95));
    });
    // Erasing makes a real hole that shows whatever lies behind the icon. It has to be switched
    // off before the ring, which lines the hole from radius 13 to 17.
    p.SetErasing(true);
    p.Circle(c, 13, Color{0, 0, 0, 1});
    p.SetErasing(false);
    p.Ring(c, 15, 4, kInk);
}

void Sound(Painter& p, bool on) {
    Outlined(p, [&](bool ink) {
        const Paint white = ink ? Paint(kInk) : Paint(HudStyle::kWhite);
        const std::array<Vector2, 6> speaker = {Vector2{12, 38}, Vector2{30, 38}, Vector2{52, 18},
                                                Vector2{52, 82}, Vector2{30, 62}, Vector2{12, 62}};
        p.Polygon(speaker, white);
        // The waves are drawn in both passes, so they get the same outline as the speaker. When
        // the sound is off they are left out and the slash is drawn instead.
        if (on) {
            p.Arc({52, 50}, 16, 7, -45, 45, white);
            p.Arc({52, 50}, 30, 7, -50, 50, white);
        }
    });
    if (!on) Slash(p);
}

void Music(Painter& p, bool on) {
    // Two beamed eighth notes.
    Outlined(p, [&](bool ink) {
        const Paint white = ink ? Paint(kInk) : Paint(HudStyle::kWhite);
        p.Circle({30, 74}, 12, white);
        p.Circle({72, 66}, 12, white);
        const std::array<Vector2, 2> left = {Vector2{40, 74}, Vector2{40, 24}};
        const std::array<Vector2, 2> right = {Vector2{82, 66}, Vector2{82, 16}};
        p.Polyline(left, 7, white);
        p.Polyline(right, 7, white);
        // The beam's ends lie on the outer sides of the 7-wide stems: 40 - 3.5 = 36.5 and 82 + 3.5
        // = 85.5. It also covers the stem tops, so all parts read as one shape.
        const std::array<Vector2, 4> beam = {Vector2{36.5f, 22}, Vector2{85.5f, 12}, Vector2{85.5f, 26},
                                             Vector2{36.5f, 36}};
        p.Polygon(beam, white);
    });
    if (!on) Slash(p);
}

void Vibration(Painter& p, bool on) {
    Outlined(p, [&](bool ink) {
        const Paint white = ink ? Paint(kInk) : Paint(HudStyle::kWhite);
        p.RoundedRect({33, 14}, {67, 86}, 9, white);
        if (on) {
            // The zigzags mirror each other about x 50, so 24 pairs with 76 and 16 with 84; move
            // both together.
            const std::array<Vector2, 5> left = {Vector2{24, 30}, Vector2{16, 40}, Vector2{24, 50},
                                                 Vector2{16, 60}, Vector2{24, 70}};
            const std::array<Vector2, 5> right = {Vector2{76, 30}, Vector2{84, 40}, Vector2{76, 50},
                                                  Vector2{84, 60}, Vector2{76, 70}};
            p.Polyline(left, 5, white);
            p.Polyline(right, 5, white);
        }
    });
    p.RoundedRect({38, 22}, {62, 72}, 4, Color{0.50f, 0.72f, 1.0f, 1});
    p.Circle({50, 79}, 3, kInk);
    if (!on) Slash(p);
}

void Shirt(Painter& p) {
    // The outline runs clockwise from the left of the collar and is symmetric about x 50, so a
    // moved point needs its partner moved as well.
    const std::array<Vector2, 12> shirt = {
        Vector2{34, 14}, Vector2{43, 20}, Vector2{57, 20}, Vector2{66, 14}, Vector2{90, 28}, Vector2{82, 47},
        Vector2{72, 43}, Vector2{72, 88}, Vector2{28, 88}, Vector2{28, 43}, Vector2{18, 47}, Vector2{10, 28}};
    Outlined(p, [&](bool ink) {
        p.Polygon(shirt, ink ? Paint(kInk)
                             : Paint::Vertical({1.0f, 0.42f, 0.30f, 1}, 14, {0.82f, 0.18f, 0.16f, 1}, 88));
    });
    // Spans exactly the body's width, 28 to 72, with square corners, so the stripe meets the ink
    // on both sides.
    p.RoundedRect({28, 52}, {72, 60}, 0, Color{1, 1, 1, 0.92f});
    // With y pointing down, 20 to 160 degrees is the lower part of the circle, which makes a
    // neckline.
    p.Arc({50, 16}, 8, 4, 20, 160, kInk);
}

void Close(Painter& p) {
    // Both bars share one pair of passes, so no ink crosses the middle of the X.
    Outlined(p, [&](bool ink) {
        const Paint white = ink ? Paint(kInk) : Paint(HudStyle::kWhite);
        p.Line({28, 28}, {72, 72}, 14, white);
        p.Line({72, 28}, {28, 72}, 14, white);
    });
}

void Arrow(Painter& p) {
    const std::array<Vector2, 3> arrow = {Vector2{32, 20}, Vector2{80, 50}, Vector2{32, 80}};
    Outlined(p, [&](bool ink) {
        // Grown a little in white as well, so the tips come out round.
        p.SetGrow(ink ? kOutline + 4 : 4);
        p.Polygon(arrow, ink ? Paint(kInk) : Paint(HudStyle::kWhite));
    });
    // The white pass leaves the grow at 4, so it is reset here, or whatever is drawn next with
    // this painter would come out enlarged.
    p.SetGrow(0);
}

void Heart(Painter& p) {
    Outlined(p, [&](bool ink) {
        const Paint red =
            ink ? Paint(kInk) : Paint::Vertical({1.0f, 0.45f, 0.50f, 1}, 18, {0.86f, 0.12f, 0.22f, 1}, 86);
        p.Circle({34, 38}, 20, red);
        p.Circle({66, 38}, 20, red);
        // The upper corners lie almost on the circles: at y 46 the left one reaches x 15.7,
        // against 15.5 here, so the sides run on into the point without a step.
        const std::array<Vector2, 3> tip = {Vector2{15.5f, 46}, Vector2{84.5f, 46}, Vector2{50, 86}};
        p.Polygon(tip, red);
    });
    p.Ellipse({29, 31}, {8, 4.5f}, kShine, -30);
}

void Check(Painter& p) {
    CheckShape(p, {});
}

void Dice(Painter& p) {
    Outlined(p, [&](bool ink) {
        p.RoundedRect(
            {14, 14}, {86, 86}, 16,
            ink ? Paint(kInk) : Paint::Vertical(HudStyle::kWhite, 14, {0.82f, 0.86f, 0.96f, 1}, 86));
    });
    for (Vector2 pip : {Vector2{32, 32}, Vector2{68, 68}, Vector2{50, 50}, Vector2{68, 32}, Vector2{32, 68}})
        p.Circle(pip, 7, Color{0.46f, 0.26f, 0.86f, 1});
}

void Calendar(Painter& p) {
    Outlined(p, [&](bool ink) {
        p.RoundedRect({14, 20}, {86, 88}, 10, ink ? Paint(kInk) : Paint(HudStyle::kWhite));
    });
    p.RoundedRect({14, 20}, {86, 40}, 10, kRedMark);
    // Squares off the lower corners of the rounded header, so it ends in a straight line across
    // the page.
    p.RoundedRect({14, 32}, {86, 40}, 0, kRedMark);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            // Centres are 20 apart across (30, 50, 70) and 18 apart down (54, 72). Each square is
            // 12 wide, so the lower row ends at 78, above the page's bottom at 88.
            const Vector2 at{30.0f + 20.0f * static_cast<float>(column),
                             54.0f + 18.0f * static_cast<float>(row)};
            p.RoundedRect(at - Vector2(6), at + Vector2(6), 3, Color{0.55f, 0.65f, 0.88f, 1});
        }
    p.Line({34, 12}, {34, 28}, 7, kInk);
    p.Line({66, 12}, {66, 28}, 7, kInk);
}

void Star(Painter& p) {
    Outlined(p, [&](bool ink) {
        // The same grow override as in Arrow, with 7 for ink and 3 for gold; it must be cleared
        // before the pale inner star, which is meant to keep its true size.
        p.SetGrow(ink ? kOutline + 3 : 3);
        p.Star({50, 53}, 44, 21, 5, ink ? Paint(kInk) : GoldPaint({40, 36}, 64));
    });
    p.SetGrow(0);
    p.Star({50, 53}, 30, 14, 5, Color{1, 1, 1, 0.22f});
}

void Burst(Painter& p) {
    const Vector2 c{50, 50};
    constexpr int kRays = 12;
    constexpr float kPiOver180 = 3.14159265f / 180.0f;
    for (int i = 0; i < kRays; ++i) {
        // Rays are 30 degrees apart and 14 wide, leaving gaps of 16.
        const float a = 360.0f / kRays * static_cast<float>(i);
        auto at = [&](float radius, float degrees) {
            return c + radius * Vector2(std::cos(degrees * kPiOver180), std::sin(degrees * kPiOver180));
        };
        const std::array<Vector2, 3> ray = {c, at(50, a - 7), at(50, a + 7)};
        // Alpha falls to 0 at radius 50, the ray's full length, so no hard edge shows when the
        // picture is enlarged behind something.
        p.Polygon(ray, Paint::Radial({1, 0.95f, 0.6f, 0.55f}, c, {1, 0.9f, 0.5f, 0}, 50));
    }
    p.Circle(c, 30, Paint::Radial({1, 0.96f, 0.7f, 0.6f}, c, {1, 0.9f, 0.5f, 0}, 30));
}

void Cell(Painter& p, CellLook look) {
    const Vector2 c{50, 50};
    // There is no default case, so a new CellLook would leave the cell empty until it is given one
    // here.
    switch (look) {
        case CellLook::Locked:
            p.Circle(c, 44, kInk);
            p.Circle(c, 40, Paint::Vertical({0.74f, 0.80f, 0.92f, 1}, 10, {0.50f, 0.57f, 0.72f, 1}, 90));
            LockShape(p, {{50, 52}, 0.5f});
            break;
        case CellLook::Unlocked:
            p.Circle(c, 44, kInk);
            p.Circle(c, 40, Paint::Vertical({0.46f, 0.90f, 0.40f, 1}, 10, {0.16f, 0.62f, 0.22f, 1}, 90));
            // At scale 0.62 the 15-wide tick becomes 9.3 and its outline about 2.5, which fits
            // inside the disc of radius 40.
            CheckShape(p, {{50, 51}, 0.62f});
            break;
        case CellLook::Current:
            // The glow goes first because the ink disc covers everything within 44; only the
            // fading band from 44 to 50 remains as a halo.
            p.Circle(c, 50, Paint::Radial({1, 0.95f, 0.4f, 0.9f}, c, {1, 0.85f, 0.2f, 0}, 50));
            p.Circle(c, 44, kInk);
            p.Circle(c, 40, GoldPaint({40, 36}, 56));
            p.Star(c, 25, 11, 5, HudStyle::kWhite);
            break;
    }
}

// Each case paints a sky disc and then its scenery from back to front. Shapes may run past the
// circle, since BadgeBorder trims them at the end; that is why every case must break instead of
// returning.
void Setting(Painter& p, int setting) {
    const Vector2 c{50, 50};
    switch (setting) {
        case 0: {  // Snow: pines and drifts
            p.Circle(c, 46, Paint::Vertical({0.50f, 0.78f, 1.0f, 1}, 5, {0.86f, 0.95f, 1.0f, 1}, 72));
            p.Ellipse({18, 80}, {40, 18}, Color{0.92f, 0.96f, 1.0f, 1});
            p.Ellipse({50, 96}, {70, 28},
                      Paint::Vertical(HudStyle::kWhite, 70, {0.86f, 0.93f, 1.0f, 1}, 100));
            p.RoundedRect({46, 70}, {54, 86}, 2, Color{0.45f, 0.30f, 0.20f, 1});
            const Paint pine = Paint::Vertical({0.18f, 0.60f, 0.38f, 1}, 16, {0.08f, 0.40f, 0.26f, 1}, 80);
            const std::array<Vector2, 3> t1 = {Vector2{50, 16}, Vector2{67, 44}, Vector2{33, 44}};
            const std::array<Vector2, 3> t2 = {Vector2{50, 30}, Vector2{71, 60}, Vector2{29, 60}};
            const std::array<Vector2, 3> t3 = {Vector2{50, 44}, Vector2{75, 76}, Vector2{25, 76}};
            // The tiers overlap downward and share one gradient, so they read as a single tree.
            // They also hide the top of the trunk, which was painted before them.
            for (const auto& t : {t1, t2, t3}) p.Polygon(t, pine);
            const std::array<Vector2, 3> cap = {Vector2{50, 16}, Vector2{57, 28}, Vector2{43, 28}};
            p.Polygon(cap, HudStyle::kWhite);
            for (Vector2 flake :
                 {Vector2{22, 30}, Vector2{78, 24}, Vector2{82, 52}, Vector2{16, 56}, Vector2{66, 12}})
                p.Circle(flake, 2.8f, HudStyle::kWhite);
            break;
        }
        case 1: {  // SharpRocks: dark angular rocks
            p.Circle(c, 46, Paint::Vertical({0.58f, 0.66f, 0.80f, 1}, 5, {0.86f, 0.89f, 0.96f, 1}, 80));
            const Color dark{0.28f, 0.30f, 0.36f, 1}, light{0.46f, 0.48f, 0.56f, 1};
            const std::array<Vector2, 3> left = {Vector2{16, 86}, Vector2{34, 32}, Vector2{52, 86}};
            const std::array<Vector2, 3> big = {Vector2{40, 86}, Vector2{62, 18}, Vector2{86, 86}};
            const std::array<Vector2, 3> small = {Vector2{68, 88}, Vector2{80, 60}, Vector2{94, 88}};
            p.Polygon(left, dark);
            p.Polygon(big, dark);
            // Each light face shares its rock's peak and right foot but starts further in along
            // the base, so the left part stays dark and the light seems to come from the right.
            const std::array<Vector2, 3> bigLit = {Vector2{62, 18}, Vector2{70, 86}, Vector2{86, 86}};
            const std::array<Vector2, 3> leftLit = {Vector2{34, 32}, Vector2{42, 86}, Vector2{52, 86}};
            p.Polygon(bigLit, light);
            p.Polygon(leftLit, light);
            p.Polygon(small, Color{0.36f, 0.38f, 0.45f, 1});
            const std::array<Vector2, 3> snowTip = {Vector2{62, 18}, Vector2{67, 36}, Vector2{57, 34}};
            p.Polygon(snowTip, HudStyle::kWhite);
            // Painted last so the snow hides the flat feet of the rocks at y 86 and 88.
            p.Ellipse({50, 98}, {70, 16}, HudStyle::kWhite);
            break;
        }
        case 2: {  // Crystals: blue-violet clusters
            p.Circle(c, 46, Paint::Vertical({0.30f, 0.18f, 0.56f, 1}, 5, {0.62f, 0.46f, 0.92f, 1}, 90));
            const Paint crystal = Paint::Vertical({0.62f, 0.90f, 1.0f, 1}, 12, {0.46f, 0.38f, 0.96f, 1}, 86);
            const std::array<Vector2, 5> middle = {Vector2{50, 12}, Vector2{61, 30}, Vector2{61, 82},
                                                   Vector2{39, 82}, Vector2{39, 30}};
            const std::array<Vector2, 5> left = {Vector2{20, 38}, Vector2{31, 46}, Vector2{37, 84},
                                                 Vector2{25, 86}, Vector2{16, 50}};
            const std::array<Vector2, 5> right = {Vector2{82, 34}, Vector2{86, 48}, Vector2{77, 86},
                                                  Vector2{65, 84}, Vector2{71, 44}};
            p.Ellipse({50, 96}, {70, 18}, Color{0.78f, 0.72f, 0.98f, 1});
            // The middle shard comes last so it stands in front of the two leaning ones.
            for (const auto& shard : {left, right, middle}) p.Polygon(shard, crystal);
            // Covers the left half of the middle shard, from its tip at x 50 to its side at 39,
            // which gives it a bright facet.
            const std::array<Vector2, 4> shine = {Vector2{50, 12}, Vector2{50, 82}, Vector2{39, 82},
                                                  Vector2{39, 30}};
            p.Polygon(shine, Color{1, 1, 1, 0.35f});
            p.Star({76, 20}, 7, 2, 4, HudStyle::kWhite);
            p.Star({24, 24}, 5, 1.5f, 4, HudStyle::kWhite);
            break;
        }
        case 3: {  // StoneHenge: standing stones with a lintel at dusk
            p.Circle(c, 46, Paint::Vertical({1.0f, 0.66f, 0.42f, 1}, 5, {1.0f, 0.90f, 0.70f, 1}, 80));
            p.Circle({50, 58}, 15, Color{1.0f, 0.96f, 0.72f, 1});
            p.Ellipse({50, 96}, {70, 24}, Color{0.74f, 0.84f, 0.70f, 1});
            Outlined(
                p,
                [&](bool ink) {
                    const Paint stone =
                        ink ? Paint(kInk)
                            : Paint::Vertical({0.66f, 0.64f, 0.70f, 1}, 28, {0.44f, 0.42f, 0.50f, 1}, 86);
                    p.RoundedRect({20, 40}, {36, 86}, 3, stone);
                    p.RoundedRect({64, 40}, {80, 86}, 3, stone);
                    // The lintel reaches y 41 and the posts start at 40, so they overlap by one
                    // unit and the ink runs around the whole group.
                    p.RoundedRect({14, 29}, {86, 41}, 3, stone);
                    p.RoundedRect({43, 60}, {57, 86}, 3, stone);
                },
                2.5f);
            break;
        }
        // Setting 4 lands here, and so does any number without a case of its own, so a bad index
        // still gives a complete badge.
        default: {  // RoundRocks: smooth warm boulders
            p.Circle(c, 46, Paint::Vertical({0.98f, 0.84f, 0.66f, 1}, 5, {1.0f, 0.95f, 0.86f, 1}, 80));
            p.Ellipse({50, 98}, {70, 24}, Color{0.96f, 0.88f, 0.74f, 1});
            p.Ellipse({34, 72}, {23, 17},
                      Paint::Radial({0.94f, 0.64f, 0.38f, 1}, {28, 64}, {0.74f, 0.42f, 0.24f, 1}, 28));
            p.Ellipse({68, 75}, {18, 13},
                      Paint::Radial({0.90f, 0.58f, 0.34f, 1}, {64, 70}, {0.68f, 0.38f, 0.22f, 1}, 22));
            // Painted after the two lower boulders, so it rests in front of their tops. Each
            // boulder's light is off its centre to the upper left, which makes it look round.
            p.Ellipse({53, 50}, {15, 12},
                      Paint::Radial({0.98f, 0.72f, 0.44f, 1}, {49, 45}, {0.78f, 0.48f, 0.28f, 1}, 18));
            p.Ellipse({28, 64}, {7, 4}, Color{1, 1, 1, 0.35f}, -20);
            p.Ellipse({49, 45}, {5, 3}, Color{1, 1, 1, 0.35f}, -20);
            break;
        }
    }
    BadgeBorder(p);
}

}  // namespace Game::HudIcons
