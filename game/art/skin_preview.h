// The store card's picture of a skin: the fighter drawn from the same look its 3D model is built from.
#pragma once

#include "game/skins/skin_look.h"

namespace Platform {
class Painter;
}

namespace Game {

namespace SkinPreview {
inline constexpr float kDesign = 100;
// Paints the fighter, front on, into a square design space 100 units wide: chunky body, big head,
// hat and scarf in the skin's colours, and its accessory; legendary skins glow and sparkle.
void Draw(Platform::Painter& p, const SkinLook& look);
}  // namespace SkinPreview

}  // namespace Game
