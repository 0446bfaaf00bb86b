// The HUD's wiring: widget fields, store cards by page, and each control's action with its click sound.
#include "game/scene/hud_wiring.h"

#include <functional>

#include "game/audio/sound_board.h"
#include "game/hud/ui_controller.h"
#include "game/match/game_controller.h"
#include "game/store/buy_with_coins_item.h"
#include "game/store/legendary_item.h"
#include "game/store/scrolling_store_pages.h"
#include "game/store/store.h"
#include "game/store/unlockable_item.h"

namespace Game {

namespace {
using Platform::Ref;

// Connects a button to an action with a sound in front. A null button is skipped, so a caller can
// pass a control that the layout leaves out.
void OnClick(Platform::Button* button, std::function<void()> action, GameSound sound = GameSound::Click) {
    if (!button) return;
    button->onClick.Subscribe([action = std::move(action), sound] {
        // The sound comes before the action, so a click is heard even when the action finds its
        // Ref empty and does nothing.
        SoundBoard::Play(sound);
        action();
    });
}

// Gives each card the component of its page, files it in the store's list for that page and makes
// a click on it pass the card's position. The fields common to all pages are filled after the
// switch, and the four page buttons are connected at the end.
void WireCards(const StorePanelWidgets& panel, Store& store) {
    // The closures hold a Ref and ask it again at every click instead of keeping the Store
    // reference, so a click that finds no store does nothing.
    Ref<Store> storeRef(&store);
    for (const StorePageWidgets& page : panel.pages)
        for (const StoreCardWidgets& card : page.cards) {
            // Every branch below sets this, the default included, so the shared fields after the
            // switch can be filled without a test.
            StoreItem* item = nullptr;
            // Copied out so that the click closures don't refer back to the card, which belongs to
            // the caller's widgets.
            const int position = card.position;
            // The page numbers mean the same as in the actions table below: 0 for coins, 1 for
            // keys, 2 for random, and the rest legendary.
            switch (card.page) {
                case 0: {
                    auto* coins = card.node->AddComponent<BuyWithCoinsItem>();
                    coins->_price = card.price;
                    coins->_priceText = card.priceText;
                    coins->_priceTag = card.priceTag;
                    // Cards are appended in the order the panel lists them, while the click passes
                    // card.position. Moving a card in the panel changes the first and not the
                    // second, so the two have to be kept in step.
                    store._buyWithCoinsItem.emplace_back(coins);
                    OnClick(card.selectButton, [storeRef, position] {
                        if (Store* s = storeRef.Get()) s->ChoseItem(position);
                    });
                    item = coins;
                    break;
                }
                case 1: {
                    auto* keys = card.node->AddComponent<ChoseItemByKeys>();
                    store._choseItemsByKeys.emplace_back(keys);
                    OnClick(card.selectButton, [storeRef, position] {
                        if (Store* s = storeRef.Get()) s->ChoseByKeysItem(position);
                    });
                    item = keys;
                    break;
                }
                case 2: {
                    auto* random = card.node->AddComponent<RandomItem>();
                    store._randomItems.emplace_back(random);
                    OnClick(card.selectButton, [storeRef, position] {
                        if (Store* s = storeRef.Get()) s->ChoseRandomItem(position);
                    });
                    item = random;
                    break;
                }
                // Takes page 3 and any other number, which is what guarantees that item is set.
                default: {
                    auto* legendary = card.node->AddComponent<LegendaryItem>();
                    legendary->_fillAmount = card.fillAmount;
                    legendary->_needDay = card.needDay;
                    store._legendaryItem.emplace_back(legendary);
                    OnClick(card.selectButton, [storeRef, position] {
                        if (Store* s = storeRef.Get()) s->ChoseLegendaryItem(position);
                    });
                    item = legendary;
                    break;
                }
            }
            // skinIndex says which skin the card stands for; it is separate from position, the
            // number the click passes to the store.
            item->_itemIndex = card.skinIndex;
            item->_blueFrame = card.blueFrame;
            item->_darkBackground = card.darkBackground;
            item->_greenFrame = card.greenFrame;
        }
    store._conteinerWithStoreItems = &panel.content->GetNode();
    // One action per page, in page order. A larger kStorePageCount needs more entries, because C++
    // fills the rest of the array with null member pointers, and calling one is undefined.
    void (Store::*actions[kStorePageCount])() = {&Store::BuyItem, &Store::UnlockByKeys,
                                                 &Store::UnlockRandomItem, &Store::UnLockLegendary};
    for (int page = 0; page < kStorePageCount; ++page) {
        auto action = actions[page];
        // Captures the chosen member pointer by value; page 2, for example, gets actions[2], so
        // its button calls UnlockRandomItem.
        OnClick(panel.storeButtons[static_cast<size_t>(page)], [storeRef, action] {
            if (Store* s = storeRef.Get()) (s->*action)();
        });
    }
}
}  // namespace

// Creates the UIController first, because the match, the store, the page swiper and most closures
// below refer to it. Fields are then filled panel by panel, and the events between HUD, store and
// match are connected last. The canvas, the scroll view and its content must exist, as they are
// used without a test.
UIController& WireHud(const HudWidgets& hud, GameController& game, Store& store) {
    UIController& ui = *hud.canvas->GetNode().AddComponent<UIController>();
    game._uIController = &ui;
    store._hud = &ui;
    // Captured by the click and event closures below in place of the references, so each call
    // checks that its target is still there.
    Ref<UIController> uiRef(&ui);
    Ref<GameController> gameRef(&game);

    const auto& screen = hud.gameScreen;
    ui._levelText = screen.levelText;
    ui._mainCoinsText = screen.mainCoinsText;
    ui._mainKeyText = screen.mainKeyText;
    ui._bossText = screen.bossText;
    // Opening and closing share SetActiveStorePanel: true here, false from the panel's close
    // button.
    OnClick(screen.storeButton, [uiRef] {
        if (UIController* u = uiRef.Get()) u->SetActiveStorePanel(true);
    });

    ui._startPanel = hud.startPanel.panel;
    // The one control in this function with its own sound; the others take the default click.
    OnClick(
        hud.startPanel.startButton,
        [gameRef] {
            if (GameController* g = gameRef.Get()) g->GamePlay();
        },
        GameSound::Tap);
    ui._tutorialPanel = hud.tutorialPanel.panel;

    const auto& win = hud.winPanel;
    ui._winPanel = win.panel;
    ui._winCoinsText = win.winCoinsText;
    // The test is needed for GetNode; the OnClick below deals with a missing button by itself.
    ui._x5CoinsButton = win.x5CoinsButton ? &win.x5CoinsButton->GetNode() : nullptr;
    OnClick(win.x5CoinsButton, [uiRef] {
        if (UIController* u = uiRef.Get()) u->X5CoinsButton();
    });
    // Both this button and the restart button on the lose panel call StartGame, so a change to
    // that method affects a win and a loss alike.
    OnClick(win.nextLevelButton, [gameRef] {
        if (GameController* g = gameRef.Get()) g->StartGame();
    });
    for (Platform::Image* cell : win.levelsImages) ui._levelsImages.emplace_back(cell);
    ui._fillAmount = win.fillAmount;
    ui._currentLevelFirstText = win.currentLevelFirstText;
    ui._currentLevelSecondText = win.currentLevelSecondText;
    ui._nextLevelFirstText = win.nextLevelFirstText;
    ui._nextLevelSecondText = win.nextLevelSecondText;
    ui._currentSettingImage = win.currentSettingImage;
    ui._nextSettingImage = win.nextSettingImage;
    ui._lockedLevel = hud.sprites.lockedLevel;
    ui._unlockedLevel = hud.sprites.unlockedLevel;
    ui._currentLevel = hud.sprites.currentLevel;
    ui._settingIcons = hud.sprites.settingIcons;

    const auto& lose = hud.losePanel;
    ui._losePanel = lose.panel;
    ui._revivalCircleImage = lose.revivalCircleImage;
    ui._timeCounterText = lose.timeCounterText;
    // Goes to the UIController, unlike restart, which calls the match directly.
    OnClick(lose.reviveButton, [uiRef] {
        if (UIController* u = uiRef.Get()) u->RevivalButton();
    });
    OnClick(lose.restartButton, [gameRef] {
        if (GameController* g = gameRef.Get()) g->StartGame();
    });

    const auto& shop = hud.storePanel;
    ui._storePanel = shop.panel;
    ui._storeCoinsText = shop.storeCoinsText;
    ui._storePageText = shop.storePageText;
    // Lists the buttons for the HUD in page order; what a press does is connected separately in
    // WireCards.
    for (Platform::Button* button : shop.storeButtons) ui._storeButtons.emplace_back(button);
    for (Platform::Node* dot : shop.pagePoints) ui._pagePoints.emplace_back(dot);
    ui._keysCountOnStoreButton = shop.keysCountOnStoreButton;
    ui._daysCountOnStoreButton = shop.daysCountOnStoreButton;
    OnClick(shop.closeButton, [uiRef] {
        if (UIController* u = uiRef.Get()) u->SetActiveStorePanel(false);
    });
    // The swiper sits on the scroll view's own node and gets the HUD as well as the content.
    auto* pages = shop.scrollView->GetNode().AddComponent<ScrollingStorePages>();
    pages->scrollRect = shop.scrollView;
    pages->_content = shop.content;
    pages->_hud = &ui;
    WireCards(shop, store);

    // What the HUD asks of the store and the match, and the match's news the HUD shows.
    Ref<Store> storeRef(&store);
    // The HUD raises events for the three requests that follow, so UIController needs no pointer
    // to the match or the store for them.
    ui.tutorialHintShown.Subscribe([gameRef](bool shown) {
        if (GameController* g = gameRef.Get()) g->ShowTutorialMarkers(shown);
    });
    ui.storePageShown.Subscribe([storeRef](StorePanel page) {
        if (Store* s = storeRef.Get()) s->ShowPage(page);
    });
    ui.coinsRewarded.Subscribe([storeRef](int coins) {
        if (Store* s = storeRef.Get()) s->RewardCoins(coins);
    });
    game.bossArrived.Subscribe([uiRef] {
        if (UIController* u = uiRef.Get()) u->ActiveBossText();
    });
    // This event and the next work as a pair: one calls ShowTutorial, and fighterGrabbed turns the
    // tutorial panel off again.
    game.playerFighterDown.Subscribe([uiRef] {
        if (UIController* u = uiRef.Get()) u->ShowTutorial();
    });
    game.fighterGrabbed.Subscribe([uiRef] {
        if (UIController* u = uiRef.Get()) u->ActivePanel(false, UIPanels::TutorialPanel);
    });
    return ui;
}

}  // namespace Game
