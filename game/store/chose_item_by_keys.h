// ChoseItemByKeys: a card of the keys page.
#pragma once

#include "game/store/store_item.h"

namespace Game {

class ChoseItemByKeys : public StoreItem {
public:
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsOwned() const override { return _isUnlocked; }
    void UnlockItem();

private:
    bool _isUnlocked = false;
};

}  // namespace Game
