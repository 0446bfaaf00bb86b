// Wires the HUD's widgets and controls into UIController, the store's cards and the page swiper.
#pragma once

#include "game/hud/hud_layout.h"

namespace Game {

class GameController;
class Store;
class UIController;

// Adds UIController to the canvas, the store's card components to the cards and the page swiper to the
// scroll view, fills their fields, connects every control's click and hands the match controller its
// UIController, which it returns.
UIController& WireHud(const HudWidgets& hud, GameController& game, Store& store);

}  // namespace Game
