// Store: the saved wallet and records, the restore at scene start, and each page's selection and
// unlock flows.
#include "game/store/store.h"

#include <algorithm>

#include "game/core/match_state.h"
#include "game/core/saved_counter.h"
#include "game/hud/ui_controller.h"
#include "game/store/buy_with_coins_item.h"
#include "game/store/legendary_item.h"
#include "game/store/unlockable_item.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/json/json.h"
#include "platform/storage/prefs.h"
#include "platform/tween/tweens.h"

namespace Game {

namespace {
using Platform::Prefs;

// Names of the saved values. The four ownership keys hold lists of card positions within their own
// page, not skin indexes, while the worn skin is saved as a skin index, so a position must pass
// through its card's ItemIndex before the two can be compared.
constexpr const char* kCoins = "Coins";
constexpr const char* kKeysCount = "KeysCount";
constexpr const char* kAppliedSkinIndex = "AppliedSkinIndex";
constexpr const char* kBought = "BoughtSkinsIndexes";
constexpr const char* kUnlockedRandom = "UnlockedRandomSkinsIndexes";
constexpr const char* kChoseByKeys = "ChoseByKeysIndexes";
constexpr const char* kChoseLegendary = "ChoseLegendaryIndexes";
// A new player owns position 0 of the coins page, the card of the starting skin; the other three
// pages start with nothing owned.
constexpr const char* kBoughtDefault = "[0]";
constexpr const char* kEmptyDefault = "[]";

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The card at a page position; nullptr (and an error) for a position the page does not have.
template <class Item>
Item* ItemAt(const std::vector<Platform::Ref<Item>>& items, int position) {
    // The sign is tested first because a negative int cast to size_t would become a huge number. A
    // valid position may still hold an empty reference, so callers must test the result for null
    // as well.
    if (position < 0 || static_cast<size_t>(position) >= items.size()) {
        Platform::Log::Error("Store: a page has no card at position " + std::to_string(position));
        return nullptr;
    }
    return items[static_cast<size_t>(position)].Get();
}

// Adds to the list in memory and writes the whole list through the given setter, so the two stay
// equal. With [0] and position 3 the saved list becomes 0 and 3. Duplicates are not looked for:
// the callers return early for a card that is already owned.
void Append(std::vector<int>& list, int position, void (Store::*write)(const std::string&), Store& store) {
    list.push_back(position);
    (store.*write)(Platform::JsonText::FromIntList(list));
}
}  // namespace

// The wallet has no copy in memory: each call reads the saved counter, so a change made through
// SetCoins needs no second field updated.
int Store::Coins() const {
    return ReadCounter(kCoins, 0);
}
void Store::SetCoins(int value) {
    Prefs::SetInt(kCoins, value);
}
int Store::KeysCount() const {
    return ReadCounter(kKeysCount, 0);
}
void Store::SetKeysCount(int value) {
    Prefs::SetInt(kKeysCount, value);
}
// Gives the saved skin only if some page's record backs it, and skin 0 otherwise. The fallback is
// returned but not written, so the save keeps its old number until a skin is next applied.
int Store::AppliedSkinIndex() const {
    const int applied = Prefs::GetInt(kAppliedSkinIndex, 0);
    // Skin 0 passes without a lookup, which also keeps the fallback valid when the ownership lists
    // are unreadable.
    if (applied == 0 || OwnsSkin(applied)) return applied;
    // A save from before a purchase was one commit may wear a skin whose record a kill cut off.
    WarnBadSavedValue(kAppliedSkinIndex, std::to_string(applied), "skin 0, as the skin is not owned");
    return 0;
}
void Store::SetAppliedSkinIndex(int value) {
    Prefs::SetInt(kAppliedSkinIndex, value);
}
std::string Store::BoughtSkinsIndexesString() const {
    return Prefs::GetString(kBought, kBoughtDefault);
}
void Store::SetBoughtSkinsIndexesString(const std::string& value) {
    Prefs::SetString(kBought, value);
}
std::string Store::UnlockedRandomSkinsIndexesString() const {
    return Prefs::GetString(kUnlockedRandom, kEmptyDefault);
}
void Store::SetUnlockedRandomSkinsIndexesString(const std::string& value) {
    Prefs::SetString(kUnlockedRandom, value);
}
std::string Store::ChoseByKeysSkinsIndexesString() const {
    return Prefs::GetString(kChoseByKeys, kEmptyDefault);
}
void Store::SetChoseByKeysSkinsIndexesString(const std::string& value) {
    Prefs::SetString(kChoseByKeys, value);
}
std::string Store::ChoseLegendarySkinsIndexesString() const {
    return Prefs::GetString(kChoseLegendary, kEmptyDefault);
}
void Store::SetChoseLegendarySkinsIndexesString(const std::string& value) {
    Prefs::SetString(kChoseLegendary, value);
}

UIController* Store::Hud() const {
    return _hud.Get();
}

void Store::RewardCoins(int coins) {
    SetCoins(CappedSum(Coins(), coins));
    // The HUD is handed the total read back from the save rather than the amount added, so the
    // text shows what was really stored.
    if (UIController* hud = Hud()) hud->SetCoinsText(Coins());
}

// Selects the page's last chosen card again, which recomputes its button from the present coins,
// keys, days or unlocked cards; these may have changed while another page was showing.
void Store::ShowPage(StorePanel page) {
    switch (page) {
        case StorePanel::BuyWithCoinsPanel:
            ChoseItem(SelectedItemIndex);
            break;
        case StorePanel::OpenWithKeyPanel:
            ChoseByKeysItem(SelectedChoseByKeysItemIndex);
            break;
        case StorePanel::RandomSkinsPanel:
            ChoseRandomItem(SelectedRandomItemIndex);
            break;
        case StorePanel::LegendarySkinsPanel:
            ChoseLegendaryItem(SelectedLegendaryItemIndex);
            break;
    }
}

void Store::CoinIncreases() {
    SetCoins(CappedSum(Coins(), 1));
    if (UIController* hud = Hud()) hud->SetCoinsText(Coins());
}

void Store::KeyIncreases() {
    SetKeysCount(CappedSum(KeysCount(), 1));
    if (UIController* hud = Hud()) hud->SetMainKeyText(KeysCount());
}

// The HUD receives two figures: the coins of this win and the new total. A win of 10 on a wallet
// of 40 sends 10 and then 50.
void Store::SetWinCoins(int coins) {
    SetCoins(CappedSum(Coins(), coins));
    if (UIController* hud = Hud()) {
        hud->SetWinCoins(coins);
        hud->SetCoinsText(Coins());
    }
}

// Searches all four pages, turning each saved position into its card's skin index. It reads the
// saved lists instead of the ones in memory, so the answer does not depend on Start having filled
// them. Positions outside the page and empty references are skipped, so a save naming a card that
// no longer exists grants nothing.
bool Store::OwnsSkin(int skin) const {
    auto owned = [skin, this](const auto& items, std::string_view key, std::string_view fallback) {
        for (const int position : ReadOwnership(key, fallback))
            if (position >= 0 && static_cast<size_t>(position) < items.size())
                if (const StoreItem* item = items[static_cast<size_t>(position)].Get();
                    item && item->ItemIndex() == skin)
                    return true;
        return false;
    };
    return owned(_buyWithCoinsItem, kBought, kBoughtDefault) ||
           owned(_choseItemsByKeys, kChoseByKeys, kEmptyDefault) ||
           owned(_randomItems, kUnlockedRandom, kEmptyDefault) ||
           owned(_legendaryItem, kChoseLegendary, kEmptyDefault);
}

// Text that does not parse as a list of integers is reported and replaced by the fallback for this
// call only; the save itself changes when the next unlock on that page writes its list.
std::vector<int> Store::ReadOwnership(std::string_view key, std::string_view fallback) const {
    const std::string text = Prefs::GetString(key, fallback);
    if (auto list = Platform::JsonText::ToIntList(text)) return *list;
    WarnBadSavedValue(key, text, fallback);
    return Platform::JsonText::ToIntList(fallback).value_or(std::vector<int>{});
}

void Store::Start() {
    // The four lists must be loaded before SetBoughtSkins below, which marks the cards from them,
    // and before any purchase, since Append writes a whole list back over the save.
    BoughtSkinsIndexesList = ReadOwnership(kBought, kBoughtDefault);
    UnlockedRandomSkinsIndexesList = ReadOwnership(kUnlockedRandom, kEmptyDefault);
    ChoseByKeysSkinsIndexesList = ReadOwnership(kChoseByKeys, kEmptyDefault);
    ChosLegendarySkinsIndexesList = ReadOwnership(kChoseLegendary, kEmptyDefault);
    // Ignores the time scale, so the selection comes back even while the game is paused.
    _selectionRestore = Platform::Tweens::DelayedCall(
        kSelectionRestoreDelay, [this] { RestoreSelection(); }, Platform::TweenClock::Unscaled);
    SetBoughtSkins();
}

void Store::OnDestroy() {
    // The delayed call holds a bare pointer to this store, so it must be cancelled before the
    // store goes away or it would run on a destroyed object.
    Platform::Tweens::Kill(_selectionRestore);
}

void Store::RestoreSelection() {
    ChoseItem(0);
    ChoseLegendaryItem(0);
    ChoseByKeysItem(0);
    const MatchState* game = MatchState::Current();
    const int days = game ? game->CountOfDaysInGame() : 0;
    // The bar shows the share of the needed days already played: 3 days of 5 gives 0.6. Both
    // counts are cast to float because integer division would give 0 until the last day. NeedDay
    // is at least 1, so the divisor is never zero, and a share above 1 is passed on as it is.
    for (const auto& entry : _legendaryItem)
        if (LegendaryItem* item = entry.Get())
            item->SetFillAmount(static_cast<float>(days) / static_cast<float>(item->NeedDay()));
}

void Store::SetBoughtSkins() {
    // The index in the page's list is the position that the save records, so reordering the cards
    // would hand a player's purchases to other cards. A card that is not bought shows its price
    // instead.
    for (size_t i = 0; i < _buyWithCoinsItem.size(); ++i) {
        BuyWithCoinsItem* item = _buyWithCoinsItem[i].Get();
        if (!item) continue;
        if (Contains(BoughtSkinsIndexesList, static_cast<int>(i)))
            item->BuyItem();
        else
            item->SetPrice();
    }
    for (size_t i = 0; i < _randomItems.size(); ++i)
        if (RandomItem* item = _randomItems[i].Get();
            item && Contains(UnlockedRandomSkinsIndexesList, int(i)))
            item->UnlockItem();
    // Comes after the random cards are unlocked, because the check reads their flags; asked
    // earlier, it would count owned cards as still locked.
    if (UIController* hud = Hud()) hud->SetRandomButton(!CheckIfAllRandomUnlocked());
    for (size_t i = 0; i < _choseItemsByKeys.size(); ++i)
        if (ChoseItemByKeys* item = _choseItemsByKeys[i].Get();
            item && Contains(ChoseByKeysSkinsIndexesList, int(i)))
            item->UnlockItem();
    for (size_t i = 0; i < _legendaryItem.size(); ++i)
        if (LegendaryItem* item = _legendaryItem[i].Get();
            item && Contains(ChosLegendarySkinsIndexesList, int(i)))
            item->UnlockItem();
    SetAppliedFrame();
}

// Visits exactly two levels, pages and then their cards, through the scene tree rather than the
// four item lists. A card nested deeper is not reached, and a child without a StoreItem is
// skipped.
template <class F>
void Store::ForEachItemNode(F&& visit) {
    Platform::Node* container = _conteinerWithStoreItems.Get();
    if (!container) return;
    for (Platform::Node* page : container->Children())
        for (Platform::Node* card : page->Children())
            if (StoreItem* item = card->GetComponent<StoreItem>()) visit(*item);
}

// Only turns frames on. When the worn skin changes, the old frame has to be cleared by
// ResetStoreApliedItem first, as ApplySkin does.
void Store::SetAppliedFrame() {
    const int applied = AppliedSkinIndex();
    ForEachItemNode([applied](StoreItem& item) {
        if (item.ItemIndex() == applied) item.ActiveAppliedFrame(true);
    });
}

void Store::ResetStoreApliedItem() {
    ForEachItemNode([](StoreItem& item) { item.ActiveAppliedFrame(false); });
}

// Expects an owned card: AppliedSkinIndex answers 0 for a skin without a record, so the unlock
// flows write the record before they come here.
void Store::ApplySkin(StoreItem& storeItem, int index) {
    ResetStoreApliedItem();
    storeItem.ActiveAppliedFrame(true);
    SetAppliedSkinIndex(index);
    if (UIController* hud = Hud()) hud->ApplySkin(true, storeItem.Page());
}

namespace {
// The shared selection steps; `lockedButton` sets the page's button for a locked card.
template <class Item, class Locked>
void Select(Store& store, UIController* hud, const std::vector<Platform::Ref<Item>>& items, int& selected,
            int position, Locked&& lockedButton) {
    Item* item = ItemAt(items, position);
    // A position without a card leaves the selection, the frames and the buttons as they were.
    if (!item) return;
    store.SetAppliedFrame();
    // The old frame goes off before the new one comes on, so choosing the same card twice leaves
    // its frame lit. The range test covers a stored selection that the page does not have.
    if (static_cast<size_t>(selected) < items.size())
        if (Item* previous = items[static_cast<size_t>(selected)].Get())
            previous->ActiveSelectedUnlockedFrame(false);
    // An owned card gets the apply button, told whether its skin is the one worn; a locked card
    // gets the page's own button through the callback.
    if (item->IsOwned()) {
        if (hud) hud->ApplySkin(item->ItemIndex() == store.AppliedSkinIndex(), item->Page());
    } else if (hud) {
        lockedButton(*hud, *item);
    }
    item->ActiveSelectedUnlockedFrame(true);
    selected = position;
}
}  // namespace

void Store::ChoseItem(int itemIndex) {
    // The buy button is enabled when the coins equal the price or exceed it, the same limit
    // BuyItem applies.
    Select(*this, Hud(), _buyWithCoinsItem, SelectedItemIndex, itemIndex,
           [this](UIController& hud, BuyWithCoinsItem& item) { hud.SetBuyButton(Coins() >= item.Price()); });
}

void Store::ChoseByKeysItem(int itemIndex) {
    Select(*this, Hud(), _choseItemsByKeys, SelectedChoseByKeysItemIndex, itemIndex,
           [this](UIController& hud, ChoseItemByKeys&) {
               hud.SetChoseByKeysButton(KeysCount() >= kKeysToUnlock, KeysCount());
           });
}

void Store::ChoseRandomItem(int itemIndex) {
    Select(*this, Hud(), _randomItems, SelectedRandomItemIndex, itemIndex,
           [this](UIController& hud, RandomItem&) { hud.SetRandomButton(!CheckIfAllRandomUnlocked()); });
}

void Store::ChoseLegendaryItem(int itemIndex) {
    Select(*this, Hud(), _legendaryItem, SelectedLegendaryItemIndex, itemIndex,
           [](UIController& hud, LegendaryItem& item) {
               const MatchState* game = MatchState::Current();
               const int days = game ? game->CountOfDaysInGame() : 0;
               hud.SetLegendaryButton(days >= item.NeedDay(), days, item.NeedDay());
           });
}

void Store::BuyItem() {
    BuyWithCoinsItem* item = ItemAt(_buyWithCoinsItem, SelectedItemIndex);
    if (!item) return;
    // An owned card is just worn again and costs nothing; this return also keeps its position from
    // being recorded twice.
    if (item->IsOwned()) {
        ApplySkin(*item, item->ItemIndex());
        return;
    }
    if (Coins() < item->Price()) return;
    // One change: the record, the debit and the skin worn. Should the batch not begin, each write
    // commits alone, in the order that loses the player nothing and wears only what is owned.
    Prefs::Transaction oneCommit;
    // With 120 coins, a price of 100 and position 3 selected, the record gains 3, the wallet drops
    // to 20 and the card's skin is saved as worn. The transaction object lives until the function
    // returns, so all three writes fall inside it.
    Append(BoughtSkinsIndexesList, SelectedItemIndex, &Store::SetBoughtSkinsIndexesString, *this);
    const int price = item->Price();
    item->BuyItem();
    SetCoins(CappedSum(Coins(), -price));
    UIController* hud = Hud();
    if (hud) hud->ApplySkin(true, item->Page());
    ApplySkin(*item, item->ItemIndex());
    if (hud) hud->SetCoinsText(Coins());
}

void Store::UnlockByKeys() {
    ChoseItemByKeys* item = ItemAt(_choseItemsByKeys, SelectedChoseByKeysItemIndex);
    if (!item) return;
    if (item->IsOwned()) {
        ApplySkin(*item, item->ItemIndex());
        return;
    }
    if (KeysCount() < kKeysToUnlock) return;
    Prefs::Transaction oneCommit;  // record, keys, then the skin worn, as in BuyItem
    Append(ChoseByKeysSkinsIndexesList, SelectedChoseByKeysItemIndex,
           &Store::SetChoseByKeysSkinsIndexesString, *this);
    SetKeysCount(CappedSum(KeysCount(), -kKeysToUnlock));
    item->UnlockItem();
    ApplySkin(*item, item->ItemIndex());
    // The button is computed again after the debit, since the keys left may not pay for another
    // card.
    if (UIController* hud = Hud()) hud->SetChoseByKeysButton(KeysCount() >= kKeysToUnlock, KeysCount());
}

void Store::UnLockLegendary() {
    LegendaryItem* item = ItemAt(_legendaryItem, SelectedLegendaryItemIndex);
    if (!item) return;
    if (item->IsOwned()) {
        ApplySkin(*item, item->ItemIndex());
        return;
    }
    // Nothing is spent here, so the commit joins two writes: the ownership record and the skin
    // worn.
    Prefs::Transaction oneCommit;
    Append(ChosLegendarySkinsIndexesList, SelectedLegendaryItemIndex,
           &Store::SetChoseLegendarySkinsIndexesString, *this);
    item->UnlockItem();
    ApplySkin(*item, item->ItemIndex());
    // NeedDay is passed for both counts, so the HUD is given a completed count rather than the
    // actual days played.
    if (UIController* hud = Hud()) hud->SetLegendaryButton(false, item->NeedDay(), item->NeedDay());
}

// A locked card is not opened here: the event asks for the video, and the draw itself is in
// UnlockRandomSkin.
void Store::UnlockRandomItem() {
    RandomItem* item = ItemAt(_randomItems, SelectedRandomItemIndex);
    if (item && item->IsOwned()) {
        ApplySkin(*item, item->ItemIndex());
        return;
    }
    skinVideoAsked.Raise();
}

void Store::UnlockRandomSkin() {
    RandomItem* selected = ItemAt(_randomItems, SelectedRandomItemIndex);
    if (!selected) return;
    if (selected->IsOwned()) {
        ApplySkin(*selected, selected->ItemIndex());
        return;
    }
    // The draw is among the locked cards only (the selected one is one of them), so a watched video
    // always opens a card: asking for another video at once would find none loaded yet.
    int locked = 0;
    // Each locked card adds 1 and each unlocked card or empty reference adds 0. The selected card
    // is known to be locked by now, so the count is at least 1.
    for (const auto& card : _randomItems) locked += card && !card->IsUnlocked();
    int pick = Platform::Random::Range(0, locked);
    int drawn = -1;
    // Walks to the locked card numbered pick, counting from 0. The decrement comes last in the
    // condition, so only locked cards use it up. With positions 0 and 2 of five unlocked and pick
    // 1, position 1 lowers pick to 0 and position 3 is drawn; drawn then ends the loop.
    for (size_t i = 0; i < _randomItems.size() && drawn < 0; ++i)
        if (const RandomItem* card = _randomItems[i].Get(); card && !card->IsUnlocked() && pick-- == 0)
            drawn = static_cast<int>(i);
    RandomItem* item = ItemAt(_randomItems, drawn);
    if (!item) return;
    Prefs::Transaction oneCommit;
    // Records the drawn position, not the selected one, as the draw may open a different card.
    Append(UnlockedRandomSkinsIndexesList, drawn, &Store::SetUnlockedRandomSkinsIndexesString, *this);
    item->UnlockItem();
    UIController* hud = Hud();
    if (hud) hud->ApplySkin(true, item->Page());
    ApplySkin(*item, item->ItemIndex());
    if (hud) hud->SetRandomButton(!CheckIfAllRandomUnlocked());
}

// Empty references count as unlocked, since they could never be drawn. A page without cards
// therefore gives true, and the callers switch the random button off.
bool Store::CheckIfAllRandomUnlocked() const {
    return std::all_of(_randomItems.begin(), _randomItems.end(),
                       [](const Platform::Ref<RandomItem>& item) { return !item || item->IsUnlocked(); });
}

}  // namespace Game
