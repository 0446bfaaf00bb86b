// The HUD's layout: BuildHud makes the game screen's canvas and hands back every widget the game's
// components are wired to, and every control whose click the game connects. The panels place their
// widgets with hud_place.h; hud_wiring.h wires them to the game.
//
// The pointers are for wiring at build time; components keep them as Ref<T>. Names follow the
// component fields they feed (UIController's `_levelText` is `levelText` here, and so on).
#pragma once

#include <array>
#include <vector>

#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace Game {

class HudArt;
class SettingsControl;

inline constexpr int kStorePageCount = 4;
inline constexpr int kLevelCellCount = 5;

// Always on screen during a match: the top band.
struct GameScreenWidgets {
    Platform::Node* root = nullptr;
    Platform::Text* levelText = nullptr;      // UIController::_levelText ("LEVEL n")
    Platform::Text* mainCoinsText = nullptr;  // UIController::_mainCoinsText
    Platform::Text* mainKeyText = nullptr;    // UIController::_mainKeyText
    // UIController::_bossText: the notice's own node is what is shown and hidden (its badge is on it).
    Platform::Text* bossText = nullptr;
    // Opens the store: connect to UIController::SetActiveStorePanel(true).
    Platform::Button* storeButton = nullptr;
    // The sound, music and vibration switches, complete and already wired (see SettingsControl).
    SettingsControl* settings = nullptr;
    Platform::Button* settingsButton = nullptr;   // the gear: opens and closes the switches
    Platform::Node* settingsMenu = nullptr;       // the switches, hidden until the gear opens them
    Platform::Button* soundButton = nullptr;      // wired to SettingsControl
    Platform::Button* musicButton = nullptr;      // wired to SettingsControl
    Platform::Button* vibrationButton = nullptr;  // wired to SettingsControl
};

// UIController::_startPanel.
struct StartPanelWidgets {
    Platform::Node* panel = nullptr;
    // The whole screen: connect to the tap that starts play (GameController::SetGameState(GamePlay)).
    Platform::Button* startButton = nullptr;
    Platform::Text* tapText = nullptr;  // the pulsing "TAP TO START"
};

// UIController::_tutorialPanel: the aiming hint.
struct TutorialPanelWidgets {
    Platform::Node* panel = nullptr;
    Platform::Image* handIcon = nullptr;
    Platform::Text* hintText = nullptr;  // "Hold to aim, release to throw"
};

// UIController::_winPanel.
struct WinPanelWidgets {
    Platform::Node* panel = nullptr;
    Platform::Text* winCoinsText = nullptr;  // UIController::_winCoinsText ("+n")
    // UIController::_x5CoinsButton (its node); connect its click to UIController::X5CoinsButton().
    Platform::Button* x5CoinsButton = nullptr;
    // The next level: connect to GameController::SetGameState(Start).
    Platform::Button* nextLevelButton = nullptr;
    // UIController::_levelsImages, in order; each shows one of the three cell sprites.
    std::array<Platform::Image*, kLevelCellCount> levelsImages{};
    // UIController::_fillAmount: the strip's track under the cells, driven by SetBarFillAmount (full
    // until something drives it).
    Platform::Image* fillAmount = nullptr;
    Platform::Text* currentLevelFirstText =
        nullptr;  // UIController::_currentLevelFirstText: left of the strip
    Platform::Text* currentLevelSecondText = nullptr;  // ..._currentLevelSecondText: in the star headline
    Platform::Text* nextLevelFirstText = nullptr;    // UIController::_nextLevelFirstText: right of the strip
    Platform::Text* nextLevelSecondText = nullptr;   // ..._nextLevelSecondText: on the next-level button
    Platform::Image* currentSettingImage = nullptr;  // UIController::_currentSettingImage
    Platform::Image* nextSettingImage = nullptr;     // UIController::_nextSettingImage
};

// UIController::_losePanel.
struct LosePanelWidgets {
    Platform::Node* panel = nullptr;
    // UIController::_revivalCircleImage: a radial fill from the top, clockwise; its node also holds the
    // countdown's track and the counter, so hiding it at the end of the countdown hides all three.
    Platform::Image* revivalCircleImage = nullptr;
    Platform::Text* timeCounterText = nullptr;  // UIController::_timeCounterText
    // Inside the circle and kept after the countdown: connect to UIController::RevivalButton().
    Platform::Button* reviveButton = nullptr;
    // Give up and play the level again: connect to GameController::SetGameState(Start).
    Platform::Button* restartButton = nullptr;
};

// One skin card: its node is the item node the store walks (the game adds the StoreItem there).
struct StoreCardWidgets {
    Platform::Node* node = nullptr;
    int page = 0;
    int position = 0;  // place on its page: the argument of the page's selection operation
    int skinIndex = 0;
    int price = 0;    // page 0
    int needDay = 0;  // page 3
    // Selects the card: connect to Store::ChoseItem / ChoseByKeysItem / ChoseRandomItem /
    // ChoseLegendaryItem(position) by page.
    Platform::Button* selectButton = nullptr;
    Platform::Image* preview = nullptr;
    Platform::Node* blueFrame = nullptr;       // StoreItem::_blueFrame (hidden)
    Platform::Node* darkBackground = nullptr;  // StoreItem::_darkBackground (shown: every card starts locked)
    Platform::Node* greenFrame = nullptr;      // StoreItem::_greenFrame (hidden)
    Platform::Text* priceText = nullptr;       // page 0: BuyWithCoinsItem::_priceText
    Platform::Node* priceTag = nullptr;        // page 0: BuyWithCoinsItem::_priceTag
    Platform::Image* fillAmount = nullptr;     // page 3: LegendaryItem::_fillAmount (a horizontal fill)
    Platform::Text* needDayText = nullptr;     // page 3: "n DAYS"
};

struct StorePageWidgets {
    Platform::Node* node = nullptr;  // a child of the content strip; its children are the cards' nodes
    std::vector<StoreCardWidgets> cards;
};

// UIController::_storePanel.
struct StorePanelWidgets {
    Platform::Node* panel = nullptr;
    // Closes the store: connect to UIController::SetActiveStorePanel(false).
    Platform::Button* closeButton = nullptr;
    Platform::Text* storeCoinsText = nullptr;  // UIController::_storeCoinsText
    Platform::Text* storePageText = nullptr;   // UIController::_storePageText
    // The scroll view's node: ScrollingStorePages goes here (its `scrollRect` is `scrollView`).
    Platform::ScrollView* scrollView = nullptr;
    // The strip: ScrollingStorePages::_content and Store::_conteinerWithStoreItems. Its children are
    // the four page nodes in page order, each `pageWidth` units wide, page i at x = i * pageWidth.
    Platform::RectNode* content = nullptr;
    float pageWidth = 0;
    std::array<StorePageWidgets, kStorePageCount> pages;
    // UIController::_pagePoints: each page's lit dot (the unlit dots stay under them).
    std::array<Platform::Node*, kStorePageCount> pagePoints{};
    // UIController::_storeButtons: each page's main button. Child 0 is the apply face (its Text reads
    // "Apply"/"Applied", on child 0 itself), child 1 the page's offer. Connect page 0 to Store::BuyItem,
    // 1 to UnlockByKeys, 2 to UnlockRandomItem, 3 to UnLockLegendary.
    std::array<Platform::Button*, kStorePageCount> storeButtons{};
    std::array<Platform::Text*, kStorePageCount> applyTexts{};  // the Text on each button's child 0
    Platform::Text* keysCountOnStoreButton = nullptr;           // UIController::_keysCountOnStoreButton
    Platform::Text* daysCountOnStoreButton = nullptr;           // UIController::_daysCountOnStoreButton
};

// The level strip's three cell looks and the setting icons.
struct HudSprites {
    Platform::Sprite lockedLevel;    // UIController::_lockedLevel
    Platform::Sprite unlockedLevel;  // UIController::_unlockedLevel
    Platform::Sprite currentLevel;   // UIController::_currentLevel
    // UIController::_settingIcons, by setting: Snow, SharpRocks, Crystals, StoneHenge, RoundRocks.
    std::vector<Platform::Sprite> settingIcons;
};

struct HudWidgets {
    Platform::Canvas* canvas = nullptr;
    GameScreenWidgets gameScreen;
    StartPanelWidgets startPanel;        // UIController::_startPanel is startPanel.panel
    TutorialPanelWidgets tutorialPanel;  // UIController::_tutorialPanel is tutorialPanel.panel
    WinPanelWidgets winPanel;            // UIController::_winPanel is winPanel.panel
    LosePanelWidgets losePanel;          // UIController::_losePanel is losePanel.panel
    StorePanelWidgets storePanel;        // UIController::_storePanel is storePanel.panel
    HudSprites sprites;
};

// Builds the HUD canvas under `parent` (the scene root when null). Every panel starts hidden, as
// UIController::ResetUI leaves them; the game screen is shown. Texts hold sample values until the
// game writes them. Paints its pictures through the running renderer, if any.
HudWidgets BuildHud(Platform::Node* parent = nullptr);

// The parts, for builders that want one panel on its own canvas (tests, tools).
GameScreenWidgets BuildGameScreen(Platform::Node& canvas, HudArt& art);
StartPanelWidgets BuildStartPanel(Platform::Node& canvas, HudArt& art);
TutorialPanelWidgets BuildTutorialPanel(Platform::Node& canvas, HudArt& art);
WinPanelWidgets BuildWinPanel(Platform::Node& canvas, HudArt& art);
LosePanelWidgets BuildLosePanel(Platform::Node& canvas, HudArt& art);
StorePanelWidgets BuildStorePanel(Platform::Node& canvas, HudArt& art);

}  // namespace Game
