// The HUD's screens as a test shows them one at a time: each panel in turn, with and without the
// settings open, and the store on each page; and the longest texts the game writes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/hud/hud_layout.h"

namespace Testing {

// Pairs a name for failure messages with a function that puts the HUD into one state, and lists
// the pairs for a test to walk through. The order of calls matters: HideAll first, because showing
// a state leaves the other panels as they are, then show, then a layout, which is left to the
// caller. FillLongestTexts stands apart and can run once before the walk, as its texts outlast the
// switching of panels.
struct Shown {
    std::string name;
    std::function<void(Game::HudWidgets&)> show;
};

inline void HideAll(Game::HudWidgets& hud) {
    for (Platform::Node* panel : {hud.startPanel.panel, hud.tutorialPanel.panel, hud.winPanel.panel,
                                  hud.losePanel.panel, hud.storePanel.panel})
        panel->SetActive(false);
    // The settings menu belongs to the game screen and not to a panel, so it is closed by itself.
    // The game screen stays active underneath every state.
    hud.gameScreen.settingsMenu->SetActive(false);
}

inline void ShowStorePage(Game::HudWidgets& hud, int page) {
    Game::StorePanelWidgets& store = hud.storePanel;
    static constexpr const char* kTitles[Game::kStorePageCount] = {"BUY WITH COINS", "UNLOCK BY KEYS",
                                                                   "RANDOM SKIN", "LEGENDARY"};
    store.panel->SetActive(true);
    // The page indexes the titles unchecked, so it must lie between 0 and kStorePageCount - 1.
    store.storePageText->SetText(kTitles[page]);
    // As the store leaves a page after some play: its first card owned and worn, the second selected.
    for (auto& p : store.pages) {
        for (auto& card : p.cards) {
            card.darkBackground->SetActive(card.position != 0);
            card.greenFrame->SetActive(card.position == 0);
            card.blueFrame->SetActive(card.position == 1);
            // A card may come without a price tag or a progress fill; a null one is passed over.
            if (card.priceTag) card.priceTag->SetActive(card.position != 0);
            if (card.fillAmount) card.fillAmount->SetFillAmount(card.position == 0 ? 1.0f : 0.5f);
        }
    }
    // Set outright rather than moved by a step, so pages can be shown in any order: page 2 at a
    // width of 900 puts the content at -1800.
    store.content->anchoredPosition.x = -store.pageWidth * static_cast<float>(page);
    for (int i = 0; i < Game::kStorePageCount; ++i) {
        store.storeButtons[static_cast<size_t>(i)]->GetNode().SetActive(i == page);
        // Too few keys and too few days yet.
        store.storeButtons[static_cast<size_t>(i)]->SetInteractable(i == 0 || i == 2);
        store.pagePoints[static_cast<size_t>(i)]->SetActive(i == page);
    }
}

// Gives ten states from two passes over five screens, settings closed and then open, followed by
// one for each store page.
inline std::vector<Shown> States() {
    std::vector<Shown> states;
    for (bool menu : {false, true}) {
        const std::string suffix = menu ? " with the settings open" : "";
        // The inner function is called long after this loop has ended, so it holds menu and panel
        // by value. A null panel stands for the bare game screen.
        auto with = [menu](Platform::Node* panel) {
            return [menu, panel](Game::HudWidgets& hud) {
                if (panel) panel->SetActive(true);
                hud.gameScreen.settingsMenu->SetActive(menu);
            };
        };
        // The HUD arrives as an argument when the state is shown, so the list can be built without
        // one and its panels are looked up only then.
        states.push_back({"game screen" + suffix, [with](Game::HudWidgets& hud) { with(nullptr)(hud); }});
        states.push_back(
            {"tap to start" + suffix, [with](Game::HudWidgets& hud) { with(hud.startPanel.panel)(hud); }});
        states.push_back(
            {"aiming hint" + suffix, [with](Game::HudWidgets& hud) { with(hud.tutorialPanel.panel)(hud); }});
        states.push_back({"win" + suffix, [with](Game::HudWidgets& hud) { with(hud.winPanel.panel)(hud); }});
        states.push_back(
            {"lose" + suffix, [with](Game::HudWidgets& hud) { with(hud.losePanel.panel)(hud); }});
    }
    for (int page = 0; page < Game::kStorePageCount; ++page)
        states.push_back({"store page " + std::to_string(page),
                          [page](Game::HudWidgets& hud) { ShowStorePage(hud, page); }});
    return states;
}

// The longest values the game writes into the texts.
inline void FillLongestTexts(Game::HudWidgets& hud) {
    hud.gameScreen.levelText->SetText("LEVEL 999");
    hud.gameScreen.mainCoinsText->SetText("99999");
    hud.gameScreen.mainKeyText->SetText("99999");
    hud.storePanel.storeCoinsText->SetText("99999");
    // Lasts only until a store page is shown, when ShowStorePage puts that page's own title here.
    hud.storePanel.storePageText->SetText("UNLOCK BY KEYS");
    hud.winPanel.winCoinsText->SetText("+9999");
    for (Platform::Text* t : {hud.winPanel.currentLevelFirstText, hud.winPanel.currentLevelSecondText,
                              hud.winPanel.nextLevelFirstText, hud.winPanel.nextLevelSecondText})
        t->SetText("99");
    hud.storePanel.keysCountOnStoreButton->SetText("99/3");
    hud.storePanel.daysCountOnStoreButton->SetText("Days: 99/10");
    for (Platform::Text* t : hud.storePanel.applyTexts) t->SetText("Applied");
    for (auto& page : hud.storePanel.pages)
        for (auto& card : page.cards)
            if (card.priceText) card.priceText->SetText("9999");
}

}  // namespace Testing
