// The test scene: the field of the real game in plain boxes, the controllers, and a HUD of plain widgets.
#include "tests/game/support/test_scene.h"

#include <string>

#include "game/content/game_layers.h"
#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "game/store/buy_with_coins_item.h"
#include "game/store/chose_item_by_keys.h"
#include "game/store/legendary_item.h"
#include "game/store/random_item.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "tests/game/support/test_rigs.h"

namespace GameTesting {

using namespace Platform;
using namespace Game;

namespace {

// Assembles a whole playable scene in code. BuildTestScene adds the controllers to one node, lets
// BuildField place the ground, walls, camera and spawn points, and lets BuildHud make the widgets,
// with BuildStore filling the store panel. It then gives the level manager its templates and links
// the controllers to each other. Pointers a test needs later are collected in the TestScene on the
// way. Button callbacks hold Ref handles and check them on each click, so a click whose target is
// gone does nothing.
Node* Point(const char* name, Vector3 at) {
    Node* node = CreateNode(name);
    node->SetPosition(at);
    return node;
}

// The size goes to the collider and not to the node's scale, and the position is the box's centre.
// The box therefore reaches half its size to either side of that point.
Node* StaticBox(const char* name, const char* tag, int layer, Vector3 centre, Vector3 size,
                bool trigger = false) {
    Node* node = Point(name, centre);
    node->SetTag(tag);
    node->SetLayer(layer);
    node->AddComponent<BoxCollider>(size)->SetTrigger(trigger);
    return node;
}

// The field: ground y = 0, x in [-4, 4], z in [0, 18], walls around it, the enemy half covered.
void BuildField(TestScene& scene, LevelManager& levels) {
    // The top face is at y = 0: the centre is at -0.5 and the box is 1 thick. It covers z from -4
    // to 22, so the spawn points at z = -2 and z = 20 have ground under them.
    StaticBox("Ground", "Ground", GameLayers::Ground, {0, -0.5f, 9}, {12, 1, 26});
    // One unit thick and centred at -4.5, which puts the inner face at x = -4, the edge of the
    // field. The right wall mirrors it.
    StaticBox("WallLeft", "Wall", GameLayers::Wall, {-4.5f, 0.75f, 9}, {1, 1.5f, 19});
    StaticBox("WallRight", "Wall", GameLayers::Wall, {4.5f, 0.75f, 9}, {1, 1.5f, 19});
    StaticBox("WallNear", "Wall", GameLayers::Wall, {0, 0.75f, -0.5f}, {10, 1.5f, 1});
    scene.wallBehindBots =
        StaticBox("WallBehindBots", "Wall", GameLayers::Wall, {0, 0.75f, 18.5f}, {10, 1.5f, 1});
    // The bots spawn at z = 20 and this wall fills z 18 to 19, between them and their places on
    // the field. It starts switched off, and GameController receives it as _wallBehindBots.
    scene.wallBehindBots->SetActive(false);
    // Covers z from 9 to 18, the far half of the field. It is a trigger 0.1 high, so it can be
    // found by its layer without blocking anyone.
    StaticBox("EnemyField", "Untagged", GameLayers::EnemyField, {0, 0.05f, 13.5f}, {9, 0.1f, 9}, true);
    // On the Wall layer but a trigger, so it does not block bodies. It spans z from -3.5 to -0.5,
    // and its position is the middle one of the three given to the camera controller below.
    scene.unTouchField =
        StaticBox("UnTouchField", "Untagged", GameLayers::Wall, {0, 0.05f, -2}, {9, 0.1f, 3}, true);

    Node* cameraNode = CreateNode("Main Camera");
    cameraNode->SetTag("MainCamera");
    // The position is set before LookAt because the viewing direction is worked out from it.
    cameraNode->SetPosition({0, 15, -5.5f});
    cameraNode->LookAt({0, 0, 8.5f});
    scene.camera = cameraNode->AddComponent<Camera>();
    scene.camera->fieldOfView = 55;
    scene.cameraController = cameraNode->AddComponent<CameraController>();
    scene.cameraController->_posesForUnTouchField = {Vector3(0, 0.05f, -2.5f), Vector3(0, 0.05f, -2),
                                                     Vector3(0, 0.05f, -1.5f)};

    // The rows are the outer loop, so the order in the list is front row first: entries 0 to 2 are
    // at z = 12 and entries 3 to 5 at z = 15.5, from left to right.
    for (float z : {12.0f, 15.5f})
        for (float x : {-3.0f, 0.0f, 3.0f})
            levels._startPointsForEnemies.emplace_back(Point("BotPoint", {x, 0, z}));
    for (Vector3 at : {Vector3(-2.5f, 0, 4), Vector3(0, 0, 3), Vector3(2.5f, 0, 4)})
        levels._startPointsForCharacters.emplace_back(Point("FighterPoint", at));
    levels._startPosForEnemies = Point("BotsSpawn", {0, 0, 20});
    levels._startPosForCharacters = Point("FightersSpawn", {0, 0, -2});
    for (Vector3 at : {Vector3(-2, 0, 11), Vector3(2, 0, 11), Vector3(0, 0, 13.5f)})
        levels._enemiesPointsForObstacles.emplace_back(Point("EnemyObstaclePoint", at));
    for (Vector3 at : {Vector3(-2, 0, 6.5f), Vector3(2, 0, 6.5f), Vector3(0, 0, 7)})
        levels._charactersPointsForObstacles.emplace_back(Point("FighterObstaclePoint", at));
    // Twelve points, filled row by row. Entry 5, for example, is the second in the second row: x =
    // -1, z = 10.
    for (float z : {7.0f, 10.0f, 14.0f})
        for (float x : {-3.0f, -1.0f, 1.0f, 3.0f})
            levels._spawnPointsForCoins.emplace_back(Point("CoinPoint", {x, 0, z}));
    for (Vector3 at : {Vector3(-2, 0, 5), Vector3(2, 0, 5), Vector3(0, 0, 6)})
        levels._spawnPointsForHoles.emplace_back(Point("HolePoint", at));
    levels._unTouchField = scene.unTouchField;
}

RectNode* Widget(const char* name, Node* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    Node* node = CreateNode(name, parent);
    auto* rect = node->AddComponent<RectNode>();
    rect->SetAnchor(anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Text* Label(const char* name, Node* parent, Vector2 anchor, Vector2 position, std::string_view text = "") {
    RectNode* rect = Widget(name, parent, anchor, position, {400, 80});
    auto* label = rect->GetNode().AddComponent<Text>();
    label->SetText(text);
    return label;
}

// Raycasting is off unless asked for, so a decorative picture does not take the pointer from a
// button it overlaps.
Image* Picture(const char* name, Node* parent, Vector2 anchor, Vector2 position, Vector2 size,
               bool raycast = false) {
    RectNode* rect = Widget(name, parent, anchor, position, size);
    auto* image = rect->GetNode().AddComponent<Image>();
    image->raycastTarget = raycast;
    return image;
}

// The image is what the pointer hits, so it is made with raycasting on, and the Button goes on the
// same node. The callback stays subscribed after the builder has returned, so it must not capture
// the builder's locals by reference.
template <class F>
Button* Control(const char* name, Node* parent, Vector2 anchor, Vector2 position, Vector2 size, F&& onClick) {
    Image* image = Picture(name, parent, anchor, position, size, true);
    auto* button = image->GetNode().AddComponent<Button>();
    button->onClick.Subscribe(std::forward<F>(onClick));
    return button;
}

// Starts hidden, and widgets added under it stay hidden with it until it is activated. The size
// passed to Widget is only a starting value, as the panel is stretched over its parent right
// after.
Node* Panel(const char* name, Node* canvas) {
    RectNode* rect = Widget(name, canvas, {0.5f, 0.5f}, {0, 0}, {100, 100});
    rect->StretchToParent();
    rect->GetNode().SetActive(false);
    return &rect->GetNode();
}

Node* Frame(const char* name, Node* card, bool shown) {
    RectNode* rect = Widget(name, card, {0.5f, 0.5f}, {0, 0}, {100, 100});
    rect->StretchToParent();
    rect->GetNode().SetActive(shown);
    return &rect->GetNode();
}

// Needs scene.ui and scene.store to be set already, since both are dereferenced at once. Cards,
// buttons and dots are registered in page order, 0 to 3, and the index is what ties them together.
void BuildStore(TestScene& scene, Node* storePanel, const TestSceneOptions& options) {
    UIController& ui = *scene.ui;
    Store& store = *scene.store;
    TestHud& hud = scene.hud;
    Ref<UIController> uiRef(&ui);
    Ref<Store> storeRef(&store);

    hud.pagesView = Widget("Pages", storePanel, {0.5f, 0.5f}, {0, 100}, {1000, 900});
    // Fills the view with something the pointer can hit, so that a drag that starts between two
    // cards still lands inside the scroll view.
    Picture("PagesCatcher", &hud.pagesView->GetNode(), {0.5f, 0.5f}, {0, 0}, {1000, 900}, true)
        ->Rect()
        .StretchToParent();
    auto* view = hud.pagesView->GetNode().AddComponent<ScrollView>();
    // Four pages of 1000 side by side. With the anchor and pivot at the left edge, x = 0 shows
    // page 0 and page 2 is in view at x = -2000.
    hud.pagesContent = Widget("Content", &hud.pagesView->GetNode(), {0, 0.5f}, {0, 0}, {4000, 900});
    hud.pagesContent->pivot = {0, 0.5f};
    view->content = hud.pagesContent;
    hud.pages = hud.pagesView->GetNode().AddComponent<ScrollingStorePages>();
    hud.pages->scrollRect = view;
    hud.pages->_content = hud.pagesContent;
    store._conteinerWithStoreItems = &hud.pagesContent->GetNode();

    std::array<Node*, 4> pageNodes{};
    for (int page = 0; page < 4; ++page) {
        RectNode* rect = Widget("Page", &hud.pagesContent->GetNode(), {0, 0.5f},
                                {1000.0f * static_cast<float>(page), 0}, {1000, 900});
        rect->pivot = {0, 0.5f};
        pageNodes[static_cast<size_t>(page)] = &rect->GetNode();
    }
    // Counts the cards of each page separately, because specs of different pages may be mixed in
    // the options. Specs for pages 0, 1, 0 get positions 0, 0, 1. The count matches the card's
    // index in the store's list for that page, since the card is appended there in the same pass.
    std::array<int, 4> positions{};
    for (const CardSpec& spec : options.cards) {
        const int position = positions[static_cast<size_t>(spec.page)]++;
        // Three cards to a row, with rows going down. Position 4 is column 1 of row 1, which gives
        // x = 500 and y = -70. The step of 320 leaves 40 between cards of 280.
        const Vector2 at{180.0f + 320.0f * static_cast<float>(position % 3),
                         250.0f - 320.0f * static_cast<float>(position / 3)};
        Node* pageNode = pageNodes[static_cast<size_t>(spec.page)];
        Button* control = nullptr;
        const int page = spec.page;
        // The page and position are captured by value because they change with the next card,
        // while the click comes much later.
        control = Control("Card", pageNode, {0, 0.5f}, at, {280, 280}, [storeRef, page, position] {
            Store* s = storeRef.Get();
            if (!s) return;
            switch (page) {
                case 0:
                    s->ChoseItem(position);
                    break;
                case 1:
                    s->ChoseByKeysItem(position);
                    break;
                case 2:
                    s->ChoseRandomItem(position);
                    break;
                default:
                    s->ChoseLegendaryItem(position);
                    break;
            }
        });
        hud.cards[static_cast<size_t>(page)].push_back(control);
        Node* card = &control->GetNode();
        StoreItem* item = nullptr;
        // The component has to match the page, as the click handler above picks the Store method
        // from the same number. Page 3 takes the default branch in both places, and a page outside
        // 0 to 3 would already have indexed past the arrays.
        switch (page) {
            case 0: {
                auto* coins = card->AddComponent<BuyWithCoinsItem>();
                coins->_price = spec.price;
                coins->_priceTag = Frame("PriceTag", card, true);
                // The price label is placed under the tag, so hiding the tag hides the price as
                // well.
                coins->_priceText = Label("Price", coins->_priceTag.Get(), {0.5f, 0}, {0, 20});
                store._buyWithCoinsItem.emplace_back(coins);
                item = coins;
                break;
            }
            case 1: {
                auto* keys = card->AddComponent<ChoseItemByKeys>();
                store._choseItemsByKeys.emplace_back(keys);
                item = keys;
                break;
            }
            case 2: {
                auto* random = card->AddComponent<RandomItem>();
                store._randomItems.emplace_back(random);
                item = random;
                break;
            }
            default: {
                auto* legendary = card->AddComponent<LegendaryItem>();
                legendary->_needDay = spec.needDay;
                legendary->_fillAmount = Picture("Days", card, {0.5f, 0}, {0, 10}, {240, 20});
                legendary->_fillAmount->fillMethod = FillMethod::Horizontal;
                store._legendaryItem.emplace_back(legendary);
                item = legendary;
                break;
            }
        }
        // The skin a card stands for is separate from its position: the second card of a page may
        // carry skin 4, yet a click passes 1.
        item->_itemIndex = spec.skin;
        item->_blueFrame = Frame("BlueFrame", card, false);
        item->_darkBackground = Frame("DarkBackground", card, true);
        item->_greenFrame = Frame("GreenFrame", card, false);
    }

    hud.storeClose = Control("StoreClose", storePanel, {1, 1}, {-100, -100}, {150, 150}, [uiRef] {
        if (UIController* u = uiRef.Get()) u->SetActiveStorePanel(false);
    });
    // Listed in page order, so button 2 calls UnlockRandomItem. The methods take no arguments, so
    // which card they act on has to come from the Store's own state, set by an earlier choice.
    void (Store::*actions[4])() = {&Store::BuyItem, &Store::UnlockByKeys, &Store::UnlockRandomItem,
                                   &Store::UnLockLegendary};
    for (int page = 0; page < 4; ++page) {
        auto action = actions[page];
        // The four buttons share one place on the panel. Only the button of page 0 starts active;
        // the others would otherwise lie on top of it.
        Button* button =
            Control("StoreButton", storePanel, {0.5f, 0.5f}, {0, -550}, {600, 160}, [storeRef, action] {
                if (Store* s = storeRef.Get()) (s->*action)();
            });
        // A button has two faces in the same place, and at the start the offer is shown and the
        // apply face hidden. The key and day counters belong to the offer face, so they disappear
        // together with it.
        Node* apply = Frame("ApplyFace", &button->GetNode(), false);
        Label("ApplyLabel", apply, {0.5f, 0.5f}, {0, 0}, "Apply");
        Node* offer = Frame("OfferFace", &button->GetNode(), true);
        if (page == 1) ui._keysCountOnStoreButton = Label("Keys", offer, {0.5f, 0.5f}, {0, 0}, "0/3");
        if (page == 3) ui._daysCountOnStoreButton = Label("Days", offer, {0.5f, 0.5f}, {0, 0});
        button->GetNode().SetActive(page == 0);
        ui._storeButtons.emplace_back(button);
        hud.storeButtons[static_cast<size_t>(page)] = button;
        // One dot for each page, at x = -90, -30, 30 and 90, which centres the row.
        ui._pagePoints.emplace_back(&Picture("PageDot", storePanel, {0.5f, 0.5f},
                                             {-90.0f + 60.0f * static_cast<float>(page), -420}, {40, 40})
                                         ->GetNode());
    }
    ui._storePageText = Label("PageTitle", storePanel, {0.5f, 1}, {0, -200});
    ui._storeCoinsText = Label("StoreCoins", storePanel, {0, 1}, {250, -200});
}

// Needs scene.game to be set, because the handle captured by the buttons is made from it here. It
// sets scene.ui before calling BuildStore, which relies on it.
void BuildHud(TestScene& scene, const TestSceneOptions& options) {
    Node* canvasNode = CreateNode("Canvas");
    canvasNode->AddComponent<Canvas>();
    UIController& ui = *canvasNode->AddComponent<UIController>();
    scene.ui = &ui;
    Ref<UIController> uiRef(&ui);
    Ref<GameController> gameRef(scene.game);
    TestHud& hud = scene.hud;

    ui._levelText = Label("Level", canvasNode, {0.5f, 1}, {0, -80});
    ui._mainCoinsText = Label("Coins", canvasNode, {0, 1}, {200, -80});
    ui._mainKeyText = Label("Keys", canvasNode, {1, 1}, {-200, -80});
    ui._bossText = Label("Boss", canvasNode, {0.5f, 1}, {0, -180}, "BOSS");
    ui._bossText->GetNode().SetActive(false);
    ui._fillAmount = Picture("Fill", canvasNode, {0.5f, 1}, {0, -260}, {600, 30});
    hud.storeOpen = Control("StoreOpen", canvasNode, {0, 0}, {150, 350}, {160, 160}, [uiRef] {
        if (UIController* u = uiRef.Get()) u->SetActiveStorePanel(true);
    });

    ui._startPanel = Panel("TapToStartPanel", canvasNode);
    hud.tapToStart =
        Control("TapToStart", ui._startPanel.Get(), {0.5f, 0.5f}, {0, 0}, {1080, 1000}, [gameRef] {
            if (GameController* g = gameRef.Get()) g->GamePlay();
        });

    ui._winPanel = Panel("WinPanel", canvasNode);
    Node* win = ui._winPanel.Get();
    ui._winCoinsText = Label("WinCoins", win, {0.5f, 0.5f}, {0, 300});
    hud.x5 = Control("X5", win, {0.5f, 0.5f}, {-250, -300}, {300, 160}, [uiRef] {
        if (UIController* u = uiRef.Get()) u->X5CoinsButton();
    });
    ui._x5CoinsButton = &hud.x5->GetNode();
    // Next and the Restart button on the lose panel both call StartGame, so whether the level
    // moves on is not decided by the button.
    hud.next = Control("Next", win, {0.5f, 0.5f}, {250, -300}, {300, 160}, [gameRef] {
        if (GameController* g = gameRef.Get()) g->StartGame();
    });
    // Five cells, 200 apart, centred on the panel: x runs from -400 to 400. They are stored from
    // left to right.
    for (int i = 0; i < 5; ++i)
        ui._levelsImages.emplace_back(
            Picture("Cell", win, {0.5f, 0.5f}, {-400.0f + 200.0f * static_cast<float>(i), 0}, {120, 120}));
    ui._currentLevelFirstText = Label("CurrentLevel1", win, {0.5f, 0.5f}, {-450, 150});
    ui._currentLevelSecondText = Label("CurrentLevel2", win, {0.5f, 0.5f}, {-450, 100});
    ui._nextLevelFirstText = Label("NextLevel1", win, {0.5f, 0.5f}, {450, 150});
    ui._nextLevelSecondText = Label("NextLevel2", win, {0.5f, 0.5f}, {450, 100});
    ui._currentSettingImage = Picture("CurrentSetting", win, {0.5f, 0.5f}, {-450, 0}, {100, 100});
    ui._nextSettingImage = Picture("NextSetting", win, {0.5f, 0.5f}, {450, 0}, {100, 100});
    // These sprites are given nothing but a name, which is enough to tell which one an image is
    // showing.
    ui._lockedLevel.name = "locked";
    ui._unlockedLevel.name = "unlocked";
    ui._currentLevel.name = "current";
    // Five icons, as many as the environments and obstacle sets that BuildTestScene registers.
    // Keep the counts equal when adding a setting.
    for (const char* setting : {"Snow", "SharpRocks", "Crystals", "StoneHenge", "RoundRocks"}) {
        Sprite icon;
        icon.name = setting;
        ui._settingIcons.push_back(icon);
    }

    ui._losePanel = Panel("LosePanel", canvasNode);
    Node* lose = ui._losePanel.Get();
    ui._revivalCircleImage = Picture("RevivalCircle", lose, {0.5f, 0.5f}, {0, 200}, {300, 300});
    ui._revivalCircleImage->fillMethod = FillMethod::Radial;
    ui._timeCounterText = Label("Countdown", lose, {0.5f, 0.5f}, {0, 200});
    hud.revive = Control("Revive", lose, {0.5f, 0.5f}, {0, -100}, {300, 160}, [uiRef] {
        if (UIController* u = uiRef.Get()) u->RevivalButton();
    });
    hud.restart = Control("Restart", lose, {0.5f, 0.5f}, {0, -350}, {300, 160}, [gameRef] {
        if (GameController* g = gameRef.Get()) g->StartGame();
    });

    ui._tutorialPanel = Panel("TutorialPanel", canvasNode);
    Label("Hint", ui._tutorialPanel.Get(), {0.5f, 0}, {0, 500}, "Hold to aim, release to throw");

    ui._storePanel = Panel("StorePanel", canvasNode);
    BuildStore(scene, ui._storePanel.Get(), options);
}

}  // namespace

// The controllers are added first because the field and HUD builders read them from the scene, and
// the links between them come last, when the camera controller, the wall and the UI exist.
TestScene BuildTestScene(const TestSceneOptions& options) {
    TestScene scene;
    // Stays open until the function returns, so the nodes, components and references are put in
    // place within one scope.
    Engine::ConstructionScope scope;
    Node* controllers = CreateNode("GameController");
    scene.game = controllers->AddComponent<GameController>();
    scene.levels = controllers->AddComponent<LevelManager>();
    scene.mover = controllers->AddComponent<CharacterMover>();
    scene.store = controllers->AddComponent<Store>();
    BuildField(scene, *scene.levels);
    BuildHud(scene, options);

    LevelManager& levels = *scene.levels;
    // The counts come from the options, and a count of zero leaves the list empty. The index
    // becomes the look or skin number, so entry i is built with number i.
    for (int i = 0; i < options.botTemplates; ++i) levels._botPrefabs.push_back(BotTemplate(i));
    for (int skin = 0; skin < options.skins; ++skin)
        levels._characterPrefabs.push_back(FighterTemplate(skin));
    levels._coinPrefab = PickupTemplate(false);
    levels._keyPrefab = PickupTemplate(true);
    levels._holePrefab = HoleTemplate();
    for (int setting = 0; setting < 5; ++setting) levels._settings.push_back(EnvironmentTemplate(setting));
    // The five sets get the same two obstacles in the same order, snowman at index 0 and snow wall
    // at index 1, so the obstacles do not depend on the setting.
    for (auto* set :
         {&levels._firstSettingObstacles, &levels._secondSettingObstacles, &levels._thirdSettingObstacles,
          &levels._forthSettingObstacles, &levels._fifthSettingObstacles}) {
        set->push_back(SnowmanTemplate());
        set->push_back(SnowWallTemplate());
    }

    GameController& game = *scene.game;
    game._uIController = scene.ui;
    game._wallBehindBots = scene.wallBehindBots;
    game._levelManager = scene.levels;
    game._characterMover = scene.mover;
    game._store = scene.store;
    game._cameraController = scene.cameraController;
    game.InterstitialTime = options.interstitialTime;

    // The ads manager is optional and gets a node of its own. It is linked after the HUD and store
    // exist, since it points to both.
    if (options.withAds) {
        scene.ads = CreateNode("AdsManager")->AddComponent<AdsManager>();
        scene.ads->uiController = scene.ui;
        scene.ads->store = scene.store;
        scene.ads->appKey = "0123456789abcdef0123456789abcdef0123456789abcdef";
    }
    return scene;
}

// Stops the bots and also the BotController that each player fighter may carry, leaving out the
// one passed as keep. The comparison is by address, and a null keep stops them all.
void QuietAllBut(GameController& game, const BotController* keep) {
    for (const auto& bot : game.BotControllerList)
        if (bot && bot.Get() != keep) bot->StopRun();
    for (const auto& fighter : game.CharacterControllerList)
        if (BotController* autonomous = fighter ? fighter->GetBotController() : nullptr; autonomous != keep)
            if (autonomous) autonomous->StopRun();
}

}  // namespace GameTesting
