// A plain HUD of rectangles and texts, standing in until the authored HUD is wired: every widget and
// control the game's components are wired to, laid out on the 1080x1920 reference canvas.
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

namespace Game::StandIn {

// Sizes pages, pagePoints and storeButtons alike, so one index from 0 to 3 is in range for the
// three of them.
inline constexpr int kStorePageCount = 4;
inline constexpr int kLevelCellCount = 5;

struct GameScreenWidgets {
    Platform::Text* levelText = nullptr;
    Platform::Text* mainCoinsText = nullptr;
    Platform::Text* mainKeyText = nullptr;
    Platform::Text* bossText = nullptr;
    Platform::Button* storeButton = nullptr;
};

struct StartPanelWidgets {
    Platform::Node* panel = nullptr;
    Platform::Button* startButton = nullptr;
};

struct TutorialPanelWidgets {
    Platform::Node* panel = nullptr;
};

struct WinPanelWidgets {
    Platform::Node* panel = nullptr;
    Platform::Text* winCoinsText = nullptr;
    Platform::Button* x5CoinsButton = nullptr;
    Platform::Button* nextLevelButton = nullptr;
    // The empty braces set the five pointers to null; an array of raw pointers without them could
    // start with indeterminate values.
    std::array<Platform::Image*, kLevelCellCount> levelsImages{};
    Platform::Image* fillAmount = nullptr;
    Platform::Text* currentLevelFirstText = nullptr;
    Platform::Text* currentLevelSecondText = nullptr;
    Platform::Text* nextLevelFirstText = nullptr;
    Platform::Text* nextLevelSecondText = nullptr;
    Platform::Image* currentSettingImage = nullptr;
    Platform::Image* nextSettingImage = nullptr;
};

struct LosePanelWidgets {
    Platform::Node* panel = nullptr;
    Platform::Image* revivalCircleImage = nullptr;
    Platform::Text* timeCounterText = nullptr;
    Platform::Button* reviveButton = nullptr;
    Platform::Button* restartButton = nullptr;
};

// Ties a card's widgets to its plain numbers. The pointers are raw, so a copied card refers to the
// same nodes and buttons as the one it came from.
struct StoreCardWidgets {
    Platform::Node* node = nullptr;
    int page = 0;
    int position = 0;
    int skinIndex = 0;
    int price = 0;
    int needDay = 0;
    Platform::Button* selectButton = nullptr;
    Platform::Node* blueFrame = nullptr;
    Platform::Node* darkBackground = nullptr;
    Platform::Node* greenFrame = nullptr;
    Platform::Text* priceText = nullptr;
    Platform::Node* priceTag = nullptr;
    Platform::Image* fillAmount = nullptr;
};

struct StorePageWidgets {
    Platform::Node* node = nullptr;
    // A vector rather than a fixed array, because the number of cards follows the catalogue.
    // Adding a card can reallocate the storage, so don't keep a pointer or reference to a card
    // while the page is still being filled.
    std::vector<StoreCardWidgets> cards;
};

struct StorePanelWidgets {
    Platform::Node* panel = nullptr;
    Platform::Button* closeButton = nullptr;
    Platform::Text* storeCoinsText = nullptr;
    Platform::Text* storePageText = nullptr;
    Platform::ScrollView* scrollView = nullptr;
    Platform::RectNode* content = nullptr;
    // Needs no empty braces, unlike the pointer arrays below, because the members of
    // StorePageWidgets have their own defaults: a null node and an empty card list.
    std::array<StorePageWidgets, kStorePageCount> pages;
    std::array<Platform::Node*, kStorePageCount> pagePoints{};
    std::array<Platform::Button*, kStorePageCount> storeButtons{};
    Platform::Text* keysCountOnStoreButton = nullptr;
    Platform::Text* daysCountOnStoreButton = nullptr;
};

struct HudSprites {
    Platform::Sprite lockedLevel;
    Platform::Sprite unlockedLevel;
    Platform::Sprite currentLevel;
    std::vector<Platform::Sprite> settingIcons;
};

// Holds the widgets by raw pointer and so owns none of them: destroying this struct frees no node,
// and a pointer in it is good only while the node behind it lives. A null pointer means the widget
// hasn't been filled in.
struct HudWidgets {
    Platform::Canvas* canvas = nullptr;
    GameScreenWidgets gameScreen;
    StartPanelWidgets startPanel;
    TutorialPanelWidgets tutorialPanel;
    WinPanelWidgets winPanel;
    LosePanelWidgets losePanel;
    StorePanelWidgets storePanel;
    HudSprites sprites;
};

// Every panel hidden; the cards come from the skin catalogue, page by page.
HudWidgets BuildHud();

}  // namespace Game::StandIn
