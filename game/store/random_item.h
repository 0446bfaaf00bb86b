// RandomItem: a card of the random page, unlocked at random for a rewarded video.
#pragma once

#include "game/store/store_item.h"

namespace Game {

class RandomItem : public StoreItem {
public:
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsOwned() const override { return _isUnlocked; }
    StorePanel Page() const override { return StorePanel::RandomSkinsPanel; }
    void UnlockItem();

private:
    bool _isUnlocked = false;
};

}  // namespace Game
