// UnlockableItem: a card that is owned once unlocked, one type per page: ChoseItemByKeys on the keys
// page, RandomItem on the random page (unlocked at random for a rewarded video).
#pragma once

#include "game/store/store_item.h"

namespace Game {

template <StorePanel kPage>
class UnlockableItem : public StoreItem {
public:
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsOwned() const override { return _isUnlocked; }
    StorePanel Page() const override { return kPage; }
    void UnlockItem() {
        _isUnlocked = true;
        HideDarkBackground();
    }

private:
    bool _isUnlocked = false;
};

using ChoseItemByKeys = UnlockableItem<StorePanel::OpenWithKeyPanel>;
using RandomItem = UnlockableItem<StorePanel::RandomSkinsPanel>;

}  // namespace Game
