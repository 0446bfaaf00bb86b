// One skin card of the store: preview, price or condition, the locked shade and the two frames.
#pragma once

#include "game/hud/hud_layout.h"
#include "game/skins/skin_catalogue.h"

namespace Game {

inline constexpr Platform::Vector2 kStoreCardSize{300, 400};

// Builds the card under `page` with its centre at `centre` (units from the page's centre), every card
// starting locked and unselected, as the store expects.
StoreCardWidgets BuildStoreCard(Platform::Node& page, const SkinOffer& offer, int position,
                                Platform::Vector2 centre, HudArt& art);

}  // namespace Game
