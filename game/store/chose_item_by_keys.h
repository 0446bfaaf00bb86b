// ChoseItemByKeys: a card of the keys page.
#pragma once

#include "game/store/store_item.h"

namespace Game {

class ChoseItemByKeys : public StoreItem {
public:
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsOwned() const override { return _isUnlocked; }
    StorePanel Page() const override { return StorePanel::OpenWithKeyPanel; }
    void UnlockItem();

private:
    bool _isUnlocked = false;
};

}  // namespace Game
