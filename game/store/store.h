// Store: the wallet (coins and keys), the applied skin and the ownership records of the four store
// pages, kept in the key-value store; the selection, purchase and unlock flows of each page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/store/unlockable_item.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"
#include "platform/tween/tween_types.h"

namespace Game {

class BuyWithCoinsItem;
class LegendaryItem;
class StoreItem;
class UIController;

class Store : public Platform::Component {
public:
    static constexpr int kKeysToUnlock = 3;
    static constexpr float kSelectionRestoreDelay = 0.1f;

    // Set in the scene: each page's cards in display order, and the node whose children are the page
    // nodes (each page node's children are its cards).
    std::vector<Platform::Ref<BuyWithCoinsItem>> _buyWithCoinsItem;
    std::vector<Platform::Ref<RandomItem>> _randomItems;
    std::vector<Platform::Ref<ChoseItemByKeys>> _choseItemsByKeys;
    std::vector<Platform::Ref<LegendaryItem>> _legendaryItem;
    Platform::Ref<Platform::Node> _conteinerWithStoreItems;
    Platform::Ref<UIController> _hud;  // the HUD that shows the wallet and the pages' buttons

    // Raised when the random page's button asks for a video that would unlock a skin: the advertising
    // above the store subscribes.
    Platform::Event<> skinVideoAsked;

    // Selected positions, in memory only.
    int SelectedItemIndex = 0;
    int SelectedRandomItemIndex = 0;
    int SelectedChoseByKeysItemIndex = 0;
    int SelectedLegendaryItemIndex = 0;

    // Owned positions of each page, in the order they were owned.
    std::vector<int> BoughtSkinsIndexesList;
    std::vector<int> UnlockedRandomSkinsIndexesList;
    std::vector<int> ChoseByKeysSkinsIndexesList;
    std::vector<int> ChosLegendarySkinsIndexesList;

    // Saved values: every read and write goes to the key-value store.
    int Coins() const;
    void SetCoins(int value);
    int KeysCount() const;
    void SetKeysCount(int value);
    // The skin worn; skin 0 (with one warning) when the saved one is owned on no page.
    int AppliedSkinIndex() const;
    void SetAppliedSkinIndex(int value);
    std::string BoughtSkinsIndexesString() const;
    void SetBoughtSkinsIndexesString(const std::string& value);
    std::string UnlockedRandomSkinsIndexesString() const;
    void SetUnlockedRandomSkinsIndexesString(const std::string& value);
    std::string ChoseByKeysSkinsIndexesString() const;
    void SetChoseByKeysSkinsIndexesString(const std::string& value);
    std::string ChoseLegendarySkinsIndexesString() const;
    void SetChoseLegendarySkinsIndexesString(const std::string& value);

    // The wallet.
    // The wallet gains `coins` (a rewarded ×5), shown at once.
    void RewardCoins(int coins);
    // Selects again what the page shown remembers as selected, so its button offers what it shows.
    void ShowPage(StorePanel page);
    void CoinIncreases();
    void KeyIncreases();
    void SetWinCoins(int coins);

    // Marks owned cards from the records, sets the price texts, the random button and the frames.
    void SetBoughtSkins();
    // Selection of a card by its position on its page.
    void ChoseItem(int itemIndex);
    void ChoseByKeysItem(int itemIndex);
    void ChoseRandomItem(int itemIndex);
    void ChoseLegendaryItem(int itemIndex);
    // The pages' main buttons.
    void BuyItem();
    void UnlockByKeys();
    void UnlockRandomItem();
    void UnLockLegendary();
    // After a finished rewarded video for a skin.
    void UnlockRandomSkin();
    bool CheckIfAllRandomUnlocked() const;
    void ApplySkin(StoreItem& storeItem, int index);
    void SetAppliedFrame();
    void ResetStoreApliedItem();

    void Start() override;
    void OnDestroy() override;

private:
    // Whether a card of that skin is owned on any page, by the saved records (skin 0 needs none).
    bool OwnsSkin(int skin) const;
    // The records' JSON lists, or their defaults (with one warning) when the text is no list of ints.
    std::vector<int> ReadOwnership(std::string_view key, std::string_view fallback) const;
    void RestoreSelection();
    template <class F>
    void ForEachItemNode(F&& visit);
    UIController* Hud() const;

    Platform::TweenHandle _selectionRestore;
};

}  // namespace Game
