// BuyWithCoinsItem: a card of the coins page, with its price.
#pragma once

#include "game/store/store_item.h"

namespace Platform {
class Text;
}

namespace Game {

class BuyWithCoinsItem : public StoreItem {
public:
    // Set in the scene.
    int _price = 0;
    Platform::Ref<Platform::Text> _priceText;
    Platform::Ref<Platform::Node> _priceTag;

    int Price() const { return _price; }
    bool IsBought() const { return _isBought; }
    bool IsOwned() const override { return _isBought; }
    StorePanel Page() const override { return StorePanel::BuyWithCoinsPanel; }

    void SetPrice();
    // Marks the card bought (the store takes its price from the wallet).
    void BuyItem();

private:
    bool _isBought = false;
};

}  // namespace Game
