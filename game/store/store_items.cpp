// The store cards: frames, the locked shade, prices, unlocks and the legendary days bar.
#include <algorithm>
#include <string>

#include "game/store/buy_with_coins_item.h"
#include "game/store/legendary_item.h"
#include "game/store/unlockable_item.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Game {

namespace {
// Changes what a card shows as it is selected, applied or owned. The methods go through this
// helper or a similar check, so a card with an unset part skips that part and still updates the
// rest.
void SetActive(const Platform::Ref<Platform::Node>& node, bool active) {
    if (Platform::Node* n = node.Get()) n->SetActive(active);
}
}  // namespace

void StoreItem::ActiveSelectedUnlockedFrame(bool active) {
    SetActive(_blueFrame, active);
}

void StoreItem::ActiveAppliedFrame(bool active) {
    SetActive(_greenFrame, active);
}

void StoreItem::HideDarkBackground() {
    SetActive(_darkBackground, false);
}

void BuyWithCoinsItem::SetPrice() {
    if (Platform::Text* text = _priceText.Get()) text->SetText(std::to_string(_price));
}

void BuyWithCoinsItem::BuyItem() {
    // Only the card's own state changes here; the coins and the saved record are left to the
    // caller.
    _isBought = true;
    HideDarkBackground();
    SetActive(_priceTag, false);
}

int LegendaryItem::NeedDay() const {
    // Zero or a negative day count becomes 1, while 5 stays 5.
    return std::max(_needDay, 1);
}

void LegendaryItem::UnlockItem() {
    _isUnlocked = true;
    HideDarkBackground();
    SetFillAmount(1);
}

void LegendaryItem::SetFillAmount(float value) {
    if (Platform::Image* bar = _fillAmount.Get()) bar->SetFillAmount(value);
}

}  // namespace Game
