// A small game scene for tests: the field with its points, the controllers, a plain HUD and store wired
// to UIController and Store, and the test rigs as templates.
#pragma once

#include <array>
#include <vector>

#include "game/ads/ads_manager.h"
#include "game/fighters/character_mover.h"
#include "game/hud/ui_controller.h"
#include "game/match/camera_controller.h"
#include "game/match/game_controller.h"
#include "game/match/level_manager.h"
#include "game/store/scrolling_store_pages.h"
#include "game/store/store.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_node.h"

namespace GameTesting {

// One store card: its page, skin index, price (page 0) and days needed (page 3).
struct CardSpec {
    int page;
    int skin;
    int price = 0;
    int needDay = 0;
};

struct TestSceneOptions {
    std::vector<CardSpec> cards = {{0, 0, 0}, {0, 1, 100}, {0, 2, 250}, {1, 3},       {1, 4},
                                   {2, 5},    {2, 6},      {2, 7},      {3, 8, 0, 4}, {3, 9, 0, 2}};
    int skins = 10;  // fighter templates, one per skin index
    int botTemplates = 3;
    bool withAds = false;  // an AdsManager beside the HUD
    float interstitialTime = 30;
};

struct TestHud {
    Platform::Button* tapToStart = nullptr;
    Platform::Button* next = nullptr;
    Platform::Button* restart = nullptr;
    Platform::Button* revive = nullptr;
    Platform::Button* x5 = nullptr;
    Platform::Button* storeOpen = nullptr;
    Platform::Button* storeClose = nullptr;
    std::array<Platform::Button*, 4> storeButtons{};
    // Each page's cards, in position order, with their selection control.
    std::array<std::vector<Platform::Button*>, 4> cards;
    Platform::RectNode* pagesView = nullptr;  // the scroll view's rectangle
    Platform::RectNode* pagesContent = nullptr;
    Game::ScrollingStorePages* pages = nullptr;
};

struct TestScene {
    Game::GameController* game = nullptr;
    Game::LevelManager* levels = nullptr;
    Game::CharacterMover* mover = nullptr;
    Game::Store* store = nullptr;
    Game::CameraController* cameraController = nullptr;
    Game::UIController* ui = nullptr;
    Game::AdsManager* ads = nullptr;
    Platform::Camera* camera = nullptr;
    Platform::Node* wallBehindBots = nullptr;
    Platform::Node* unTouchField = nullptr;
    TestHud hud;
};

// Builds the scene in one construction scope, so every component wakes after the wiring.
TestScene BuildTestScene(const TestSceneOptions& options = {});

// Stops the autonomous cycle of every bot and fighter but `keep`, so a test watches one at a time.
void QuietAllBut(Game::GameController& game, const Game::BotController* keep);

}  // namespace GameTesting
