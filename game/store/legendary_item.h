// LegendaryItem: a card of the legendary page; it opens after a number of days of play, shown by a bar.
#pragma once

#include "game/store/store_item.h"

namespace Platform {
class Image;
}

namespace Game {

class LegendaryItem : public StoreItem {
public:
    // Set in the scene.
    Platform::Ref<Platform::Image> _fillAmount;  // the days bar
    int _needDay = 1;

    // The days of play the card needs; a value below 1 counts as 1, as it divides the day count.
    int NeedDay() const;
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsOwned() const override { return _isUnlocked; }
    StorePanel Page() const override { return StorePanel::LegendarySkinsPanel; }
    void UnlockItem();
    void SetFillAmount(float value);

private:
    bool _isUnlocked = false;
};

}  // namespace Game
