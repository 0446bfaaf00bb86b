// HudArt: the painted sprites, at about one texel per reference unit so a 1080-wide phone shows them 1:1.
#include "game/art/hud_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/art/hud_textures.h"
#include "game/art/skin_preview.h"
#include "game/skins/skin_look.h"
#include "platform/render/painter.h"

namespace Game {

using Platform::Paint;
using Platform::Painter;

using Platform::Color;
using Platform::Sprite;
using Platform::Vector2;

namespace {
// Turns sizes, colours and skin looks into sprites by handing paint callbacks to the shared
// HudTextures. The constructor paints the fixed icons straight away, while faces, panels, frames,
// cards, rings and backdrops go through Cached, which keeps finished sprites in _made under a text
// key. Such a method builds its key with KeyOf, turns its size into texels with Pixels and passes
// its width as the design width, so its callback draws in reference units. Callbacks paint back to
// front, so the order of their calls is part of the picture.
constexpr int kIconPixels = 160;
constexpr int kCellPixels = 112;

int Pixels(float units) {
    return std::max(1, static_cast<int>(std::lround(units)));
}

// Builds a cache key from a kind and its numbers, so a ring of 200 by 12 becomes
// "Ring:200.000:12.000". Three decimals are kept, so values that round alike share a key and
// therefore a picture.
std::string KeyOf(const char* kind, std::initializer_list<float> values) {
    std::string key = kind;
    char buffer[32];
    for (float v : values) {
        std::snprintf(buffer, sizeof(buffer), ":%.3f", static_cast<double>(v));
        key += buffer;
    }
    return key;
}

// Leaves alpha alone, so a darkened colour stays as opaque as it was.
Color Scale(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Card backgrounds: a soft gradient per page, legendary in gold.
struct CardColors {
    Color top, bottom;
};
// Indexed by the card's page; CardBack clamps the page first, so a new row also needs a new upper
// limit there.
constexpr CardColors kCardColors[4] = {
    {{0.86f, 0.94f, 1.0f, 1}, {0.60f, 0.78f, 0.98f, 1}},
    {{0.86f, 0.98f, 0.92f, 1}, {0.52f, 0.84f, 0.74f, 1}},
    {{0.93f, 0.88f, 1.0f, 1}, {0.74f, 0.63f, 0.97f, 1}},
    {{1.0f, 0.95f, 0.62f, 1}, {0.98f, 0.66f, 0.18f, 1}},
};
}  // namespace

template <class PaintFn>
Sprite HudArt::Cached(const std::string& key, int width, int height, float designWidth, PaintFn&& paint) {
    // A linear search by exact key. The callback runs only on a miss, so anything that changes the
    // picture has to be in the key, or a later request would get the earlier sprite.
    for (const auto& [name, sprite] : _made)
        if (name == key) return sprite;
    Sprite sprite = _textures.Paint(key, width, height, designWidth, paint);
    _made.emplace_back(key, sprite);
    return sprite;
}

HudArt::HudArt(HudTextures& textures) : _textures(textures) {
    // Icons are drawn in a 100-unit square and painted at 160 texels, which is 1.6 texels per
    // unit. They are kept in public fields and do not enter _made.
    auto icon = [&](const char* name, auto&& paint) {
        return _textures.Paint(name, kIconPixels, kIconPixels, HudIcons::kDesign, paint);
    };
    coin = icon("Coin", HudIcons::Coin);
    key = icon("Key", HudIcons::Key);
    video = icon("Video", HudIcons::Video);
    hand = icon("Hand", HudIcons::Hand);
    lock = icon("Lock", HudIcons::Lock);
    gear = icon("Gear", HudIcons::Gear);
    // Icons with an on and an off state take a second argument, so a small lambda fixes it to fit
    // the painter-only callback.
    soundOn = icon("SoundOn", [](Painter& p) { HudIcons::Sound(p, true); });
    soundOff = icon("SoundOff", [](Painter& p) { HudIcons::Sound(p, false); });
    musicOn = icon("MusicOn", [](Painter& p) { HudIcons::Music(p, true); });
    musicOff = icon("MusicOff", [](Painter& p) { HudIcons::Music(p, false); });
    vibrationOn = icon("VibrationOn", [](Painter& p) { HudIcons::Vibration(p, true); });
    vibrationOff = icon("VibrationOff", [](Painter& p) { HudIcons::Vibration(p, false); });
    shirt = icon("Shirt", HudIcons::Shirt);
    close = icon("Close", HudIcons::Close);
    arrow = icon("Arrow", HudIcons::Arrow);
    heart = icon("Heart", HudIcons::Heart);
    check = icon("Check", HudIcons::Check);
    dice = icon("Dice", HudIcons::Dice);
    calendar = icon("Calendar", HudIcons::Calendar);
    star = _textures.Paint("Star", 240, 240, HudIcons::kDesign, HudIcons::Star);
    burst = _textures.Paint("Burst", 256, 256, HudIcons::kDesign, HudIcons::Burst);
    auto cell = [&](const char* name, HudIcons::CellLook look) {
        return _textures.Paint(name, kCellPixels, kCellPixels, HudIcons::kDesign,
                               [look](Painter& p) { HudIcons::Cell(p, look); });
    };
    lockedCell = cell("LockedLevel", HudIcons::CellLook::Locked);
    unlockedCell = cell("UnlockedLevel", HudIcons::CellLook::Unlocked);
    currentCell = cell("CurrentLevel", HudIcons::CellLook::Current);
    // The order must match the cases in HudIcons::Setting, because one index picks both the name
    // and the drawing. Raising kSettingCount without adding a name here would leave a null pointer
    // in the array.
    static constexpr const char* kSettingNames[HudIcons::kSettingCount] = {"Snow", "SharpRocks", "Crystals",
                                                                           "StoneHenge", "RoundRocks"};
    for (int i = 0; i < HudIcons::kSettingCount; ++i)
        settingIcons[static_cast<size_t>(i)] =
            icon(kSettingNames[i], [i](Painter& p) { HudIcons::Setting(p, i); });
}

Sprite HudArt::Face(Vector2 size, const HudStyle::FaceColors& colors, bool round) {
    const std::string key = KeyOf(round ? "RoundFace" : "Face",
                                  {size.x, size.y, colors.top.r, colors.top.g, colors.top.b, colors.top.a,
                                   colors.bottom.r, colors.bottom.g, colors.bottom.b, colors.bottom.a});
    return Cached(key, Pixels(size.x), Pixels(size.y), size.x, [=](Painter& p) {
        const float w = size.x, h = size.y;
        // A round face takes half its shorter side as radius, which gives a circle when square and
        // a pill otherwise. Other faces stop at 46, or at half the shorter side when they are
        // small.
        const float radius = round ? std::min(w, h) * 0.5f : std::min(46.0f, std::min(w, h) * 0.5f);
        // The height of the dark lip under the face: 6% of the height, kept between 5 and 10. A
        // face 100 high gets 6, so the lip layer spans 12 to 94 and the bright face 6 to 88,
        // leaving 6 units of lip in sight.
        const float depth = std::clamp(h * 0.06f, 5.0f, 10.0f);
        p.RoundedRect({2, 2}, {w - 2, h - 2}, radius, HudStyle::kInk);
        p.RoundedRect({6, 6 + depth}, {w - 6, h - 6}, radius - 4, Scale(colors.bottom, 0.68f));
        p.RoundedRect({6, 6}, {w - 6, h - 6 - depth}, radius - 4,
                      Paint::Vertical(colors.top, 6, colors.bottom, h - 6 - depth));
        // The gloss ends 46% of the way down the bright face, at about 43.7 for a face 100 high.
        // Its sides move in further as the corners get rounder, to stay clear of the curve.
        const float glossBottom = 6 + (h - 12 - depth) * 0.46f;
        p.RoundedRect({6 + radius * 0.35f + 6, 12}, {w - 6 - radius * 0.35f - 6, glossBottom},
                      std::max(0.0f, radius * 0.6f), Color{1, 1, 1, 0.26f});
    });
}

Sprite HudArt::Panel(Vector2 size, Color color, float radius, Color outline, float outlineWidth) {
    const std::string key = KeyOf("Panel", {size.x, size.y, color.r, color.g, color.b, color.a, radius,
                                            outline.r, outline.g, outline.b, outline.a, outlineWidth});
    return Cached(key, Pixels(size.x), Pixels(size.y), size.x, [=](Painter& p) {
        if (outlineWidth > 0) {
            p.RoundedRect({0, 0}, size, radius, outline);
            // The fill is inset by the outline and its radius shrinks by the same amount, which
            // keeps the corners concentric: radius 20 with outline 4 gives 16. An outline wider
            // than the radius gives square inner corners.
            p.RoundedRect(Vector2(outlineWidth), size - Vector2(outlineWidth),
                          std::max(0.0f, radius - outlineWidth), color);
        } else {
            p.RoundedRect({0, 0}, size, radius, color);
        }
    });
}

Sprite HudArt::Frame(Vector2 size, Color color, float radius, float thickness) {
    const std::string key =
        KeyOf("Frame", {size.x, size.y, color.r, color.g, color.b, color.a, radius, thickness});
    return Cached(key, Pixels(size.x), Pixels(size.y), size.x, [=](Painter& p) {
        // The stroke is centred on its path, so moving the path in by half the thickness puts the
        // band's outer side on the edge. The ink is 3 wider, which shows as 1.5 units along the
        // inner side; the outer 1.5 falls outside the image.
        const float half = thickness * 0.5f;
        p.RoundedRectOutline(Vector2(half), size - Vector2(half), radius - half, thickness + 3,
                             HudStyle::kInk);
        p.RoundedRectOutline(Vector2(half), size - Vector2(half), radius - half, thickness, color);
        p.RoundedRectOutline(Vector2(half + thickness * 0.2f), size - Vector2(half + thickness * 0.2f),
                             radius - half, thickness * 0.25f, Color{1, 1, 1, 0.35f});
    });
}

Sprite HudArt::CardBack(Vector2 size, int page) {
    // Pages outside 0 to 3 use the nearest row, and the key takes the clamped index, so page 7
    // shares the picture of page 3.
    const int index = std::clamp(page, 0, 3);
    const std::string key = KeyOf("Card", {size.x, size.y, static_cast<float>(index)});
    return Cached(key, Pixels(size.x), Pixels(size.y), size.x, [=](Painter& p) {
        const CardColors& colors = kCardColors[index];
        const float radius = 36;
        p.RoundedRect({0, 0}, size, radius, HudStyle::kInk);
        p.RoundedRect({4, 4}, size - Vector2(4), radius - 4,
                      Paint::Vertical(colors.top, 4, colors.bottom, size.y - 4));
        // A soft spotlight behind the fighter.
        p.Circle({size.x * 0.5f, size.x * 0.5f}, size.x * 0.42f,
                 Paint::Radial(Color{1, 1, 1, 0.75f}, {size.x * 0.5f, size.x * 0.48f}, Color{1, 1, 1, 0},
                               size.x * 0.42f));
        if (index == 3) {
            // Legendary: a gold rim with a bright inner line, and a few sparkles.
            p.RoundedRectOutline(
                {9, 9}, size - Vector2(9), radius - 9, 8,
                Paint::Vertical({1.0f, 0.95f, 0.55f, 1}, 0, {0.86f, 0.52f, 0.05f, 1}, size.y));
            p.RoundedRectOutline({15, 15}, size - Vector2(15), radius - 15, 2, Color{1, 1, 1, 0.7f});
            // Positions are fractions of the card, so the sparkles keep their places at any size,
            // while their radii are fixed units.
            for (const auto& [at, s] :
                 {std::pair{Vector2{0.18f, 0.12f}, 14.0f}, std::pair{Vector2{0.84f, 0.20f}, 10.0f},
                  std::pair{Vector2{0.86f, 0.62f}, 8.0f}})
                p.Star(at * size, s, s * 0.28f, 4, HudStyle::kWhite);
        } else {
            p.RoundedRectOutline({10, 10}, size - Vector2(10), radius - 10, 3, Color{1, 1, 1, 0.6f});
        }
    });
}

Sprite HudArt::Ring(float size, float thickness) {
    const std::string key = KeyOf("Ring", {size, thickness});
    return Cached(key, Pixels(size), Pixels(size), size, [=](Painter& p) {
        const Vector2 c(size * 0.5f);
        // Leaves room for the wider ink band inside the square. With size 200 and thickness 20 the
        // radius is 87, so white covers 77 to 97 and ink 74.5 to 99.5.
        const float radius = size * 0.5f - thickness * 0.5f - 3;
        p.Ring(c, radius, thickness + 5, HudStyle::kInk);
        p.Ring(c, radius, thickness, HudStyle::kWhite);
        p.Ring(c, radius - thickness * 0.2f, thickness * 0.2f, Color{0.85f, 0.85f, 0.85f, 1});
    });
}

Sprite HudArt::Backdrop(Color top, Color bottom) {
    const std::string key = KeyOf("Backdrop", {top.r, top.g, top.b, bottom.r, bottom.g, bottom.b});
    // The gradient changes only from top to bottom, so 8 texels across are enough for any screen
    // width. The rectangle overhangs by one unit on each side to keep soft edges out of the
    // stretched picture.
    return Cached(key, 8, 256, 8, [=](Painter& p) {
        p.RoundedRect({-1, -1}, p.DesignSize() + Vector2(1), 0,
                      Paint::Vertical(top, 0, bottom, p.DesignSize().y));
    });
}

Sprite HudArt::SkinPreview(const SkinLook& look, int pixels) {
    // Goes straight to _textures without a look in _made; the callback holds its own copy of the
    // look.
    return _textures.Paint("Skin " + look.name, pixels, pixels, Game::SkinPreview::kDesign,
                           [look](Painter& p) { Game::SkinPreview::Draw(p, look); });
}

}  // namespace Game
