// HudArt: every picture the HUD shows, painted once per HUD: icons, button faces, cards and frames.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/art/hud_icons.h"
#include "game/art/hud_style.h"
#include "platform/ui/image.h"

namespace Game {

class HudTextures;
struct SkinLook;

class HudArt {
public:
    // Paints the icons at once; faces, cards and previews when first asked for.
    explicit HudArt(HudTextures& textures);

    Platform::Sprite coin, key, video, hand, lock, gear, soundOn, soundOff, musicOn, musicOff, vibrationOn,
        vibrationOff, shirt, close, arrow, heart, check, dice, calendar, star, burst;
    Platform::Sprite lockedCell, unlockedCell, currentCell;
    std::array<Platform::Sprite, HudIcons::kSettingCount> settingIcons;

    // A raised, glossy button face of `size` reference units (a circle when `round`).
    Platform::Sprite Face(Platform::Vector2 size, const HudStyle::FaceColors& colors, bool round = false);
    // A flat rounded panel with an optional outline (counters, hints, cards' shades).
    Platform::Sprite Panel(Platform::Vector2 size, Platform::Color color, float radius,
                           Platform::Color outline = HudStyle::kClear, float outlineWidth = 0);
    // A band `thickness` wide just inside the edge of a rounded rectangle of `size` (the card frames).
    Platform::Sprite Frame(Platform::Vector2 size, Platform::Color color, float radius, float thickness);
    // The background of a store card on a page (0 coins, 1 keys, 2 random, 3 legendary).
    Platform::Sprite CardBack(Platform::Vector2 size, int page);
    // A white ring of `size` with the band `thickness` wide, outlined; the image's colour tints it (the
    // revival countdown and its track share it).
    Platform::Sprite Ring(float size, float thickness);
    // A tall gradient to stretch over a whole screen.
    Platform::Sprite Backdrop(Platform::Color top, Platform::Color bottom);
    Platform::Sprite SkinPreview(const SkinLook& look, int pixels);

private:
    // Paints once per key: the same face asked for twice shares one texture.
    template <class PaintFn>
    Platform::Sprite Cached(const std::string& key, int width, int height, float designWidth,
                            PaintFn&& paint);

    HudTextures& _textures;
    std::vector<std::pair<std::string, Platform::Sprite>> _made;
};

}  // namespace Game
