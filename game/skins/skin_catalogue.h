// The skin catalogue: every skin the store offers, where it is offered and on what terms.
#pragma once

#include <span>

#include "game/skins/skin_look.h"

namespace Game {

// One store card. The page numbers are the store's pages: 0 coins, 1 keys, 2 random, 3 legendary.
// The skin index is the card's skin and the position of that skin's fighter template.
struct SkinOffer {
    int skinIndex;
    int page;
    int price;    // coins, page 0 only
    int needDay;  // days of play, page 3 only
};

// Indexed by skin index; skin 0 is the fighter every new player starts with.
std::span<const SkinLook> SkinLooks();
// Every card, page by page in display order; position 0 of page 0 carries skin 0.
std::span<const SkinOffer> SkinOffers();

}  // namespace Game
