// The test scene: the field of the real game in plain boxes, the controllers, and a HUD of plain widgets,
// all wired by the game's own wiring.
#include "tests/game/support/test_scene.h"

#include <string>
#include <utility>

#include "game/core/game_layers.h"
#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "game/hud/hud_layout.h"
#include "game/scene/hud_wiring.h"
#include "game/scene/wiring.h"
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

// Lays out a playable scene from plain boxes and widgets and connects it through the game's wiring
// functions. BuildTestScene creates the controllers first, because the field and HUD wiring take
// references to them; BuildField then stores its nodes in the scene and hands its points to the
// level manager. BuildTestHud gathers widget pointers in a struct, WireHud connects that struct to
// the game and store, and ControlsOf picks out what a test presses or reads. Templates, match and
// optional ads follow, since they need the earlier results. QuietAllBut works later, on the lists
// of a running game.
Node* Point(const char* name, Vector3 at) {
    Node* node = CreateNode(name);
    node->SetPosition(at);
    return node;
}

// The size is the full extent around the centre, so a box 1 high centred at y = -0.5 has its top
// at y = 0. Boxes are solid unless trigger is passed as true.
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
    // Reaches from z = -4 to 22, well beyond the walls, so there is ground under both spawn
    // points, at z = -2 and z = 20.
    StaticBox("Ground", "Ground", GameLayers::Ground, {0, -0.5f, 9}, {12, 1, 26});
    // One unit thick around x = -4.5, which puts the inner face at x = -4, the field's edge. The
    // other walls are offset by half their thickness in the same way.
    StaticBox("WallLeft", "Wall", GameLayers::Wall, {-4.5f, 0.75f, 9}, {1, 1.5f, 19});
    StaticBox("WallRight", "Wall", GameLayers::Wall, {4.5f, 0.75f, 9}, {1, 1.5f, 19});
    StaticBox("WallNear", "Wall", GameLayers::Wall, {0, 0.75f, -0.5f}, {10, 1.5f, 1});
    scene.wallBehindBots =
        StaticBox("WallBehindBots", "Wall", GameLayers::Wall, {0, 0.75f, 18.5f}, {10, 1.5f, 1});
    // Starts inactive: the bots' spawn point at z = 20 lies beyond this wall, which spans z = 18
    // to 19, so an active one would stand between them and their places.
    scene.wallBehindBots->SetActive(false);
    // A trigger, so it marks the area without blocking anything. It spans z = 9 to 18, which
    // contains both rows of bot points, at z = 12 and 15.5.
    StaticBox("EnemyField", "Untagged", GameLayers::EnemyField, {0, 0.05f, 13.5f}, {9, 0.1f, 9}, true);
    // Covers z = -3.5 to -0.5, around the fighters' spawn point. The node is kept in the scene
    // because the level manager is given it too, at the end of this function.
    scene.unTouchField =
        StaticBox("UnTouchField", "Untagged", GameLayers::Wall, {0, 0.05f, -2}, {9, 0.1f, 3}, true);

    Node* cameraNode = CreateNode("Main Camera");
    cameraNode->SetTag("MainCamera");
    cameraNode->SetPosition({0, 15, -5.5f});
    // Aims close to the middle of the field, whose length runs from z = 0 to 18. LookAt follows
    // SetPosition because the direction depends on where the camera stands.
    cameraNode->LookAt({0, 0, 8.5f});
    scene.camera = cameraNode->AddComponent<Camera>();
    scene.camera->fieldOfView = 55;
    scene.cameraController = cameraNode->AddComponent<CameraController>();
    // Three places half a unit apart along z; the middle one is where the trigger box was created.
    scene.cameraController->_posesForUnTouchField = {Vector3(0, 0.05f, -2.5f), Vector3(0, 0.05f, -2),
                                                     Vector3(0, 0.05f, -1.5f)};

    Wiring::FieldPoints points;
    // Gives six points row by row, the nearer row first: (-3, 12), (0, 12), (3, 12), then the same
    // x values at z = 15.5. The order matters to code that picks points by index.
    for (float z : {12.0f, 15.5f})
        for (float x : {-3.0f, 0.0f, 3.0f}) points.bots.push_back({x, 0, z});
    points.fighters = {Vector3(-2.5f, 0, 4), Vector3(0, 0, 3), Vector3(2.5f, 0, 4)};
    // Both spawn points lie outside the field, at z = 20 and z = -2, so a character has to cross
    // the field's edge to reach its place.
    points.botsSpawn = {0, 0, 20};
    points.fightersSpawn = {0, 0, -2};
    points.botObstacles = {Vector3(-2, 0, 11), Vector3(2, 0, 11), Vector3(0, 0, 13.5f)};
    points.fighterObstacles = {Vector3(-2, 0, 6.5f), Vector3(2, 0, 6.5f), Vector3(0, 0, 7)};
    // Three rows of four, twelve points in all, spread over both halves of the field.
    for (float z : {7.0f, 10.0f, 14.0f})
        for (float x : {-3.0f, -1.0f, 1.0f, 3.0f}) points.coins.push_back({x, 0, z});
    points.holes = {Vector3(-2, 0, 5), Vector3(2, 0, 5), Vector3(0, 0, 6)};
    Wiring::WireFieldPoints(levels, points);
    levels._unTouchField = scene.unTouchField;
}

// The anchor is a fraction of the parent and the position an offset from it with y upwards, so
// {0.5, 1} with {0, -80} is 80 units below the middle of the top edge.
Text* Label(const char* name, Node* parent, Vector2 anchor, Vector2 position, std::string_view text = "") {
    RectNode* rect = CreateRectNode(name, parent, anchor, position, {400, 80});
    auto* label = rect->GetNode().AddComponent<Text>();
    label->SetText(text);
    return label;
}

// Decorative pictures leave raycast off, so they do not take a press meant for a control beneath
// them. Control turns it on.
Image* Picture(const char* name, Node* parent, Vector2 anchor, Vector2 position, Vector2 size,
               bool raycast = false) {
    RectNode* rect = CreateRectNode(name, parent, anchor, position, size);
    auto* image = rect->GetNode().AddComponent<Image>();
    image->raycastTarget = raycast;
    return image;
}

// The button sits on the same node as its image, which is the raycast target that receives its
// presses. Callers can therefore reach the whole control through the button's node.
Button* Control(const char* name, Node* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    Image* image = Picture(name, parent, anchor, position, size, true);
    return image->GetNode().AddComponent<Button>();
}

// The 100 by 100 size is a placeholder, replaced by the stretch to the canvas. A panel starts
// inactive, so its children stay hidden, whatever their own state, until it is activated.
Node* Panel(const char* name, Node* canvas) {
    RectNode* rect = CreateRectNode(name, canvas, {0.5f, 0.5f}, {0, 0}, {100, 100});
    rect->StretchToParent();
    rect->GetNode().SetActive(false);
    return &rect->GetNode();
}

// Like Panel, but fills a card or button, and the caller picks the starting state.
Node* Frame(const char* name, Node* card, bool shown) {
    RectNode* rect = CreateRectNode(name, card, {0.5f, 0.5f}, {0, 0}, {100, 100});
    rect->StretchToParent();
    rect->GetNode().SetActive(shown);
    return &rect->GetNode();
}

// Builds a strip of pages inside a scroll view, places the cards in the order the options list
// them, then adds one store button and one dot per page. The result holds pointers to the nodes,
// with no texts for prices or days filled in.
StorePanelWidgets BuildStore(Node* storePanel, const TestSceneOptions& options) {
    StorePanelWidgets shop;
    shop.panel = storePanel;
    RectNode* pagesView = CreateRectNode("Pages", storePanel, {0.5f, 0.5f}, {0, 100}, {1000, 900});
    // Gives the view a raycast target over its whole rectangle, so a drag that starts between two
    // cards still lands inside the scroll view.
    Picture("PagesCatcher", &pagesView->GetNode(), {0.5f, 0.5f}, {0, 0}, {1000, 900}, true)
        ->Rect()
        .StretchToParent();
    shop.scrollView = pagesView->GetNode().AddComponent<ScrollView>();
    // 4000 is four pages of 1000 side by side. With anchor and pivot on the left edge, position x
    // = 0 shows the first page and x = -1000 the second.
    shop.content = CreateRectNode("Content", &pagesView->GetNode(), {0, 0.5f}, {0, 0}, {4000, 900});
    shop.content->pivot = {0, 0.5f};
    shop.scrollView->content = shop.content;
    // Must equal both the view's width and the step between pages below, or the strip would come
    // to rest between two pages.
    shop.pageWidth = 1000;

    for (int page = 0; page < kStorePageCount; ++page) {
        RectNode* rect = CreateRectNode("Page", &shop.content->GetNode(), {0, 0.5f},
                                        {1000.0f * static_cast<float>(page), 0}, {1000, 900});
        rect->pivot = {0, 0.5f};
        shop.pages[static_cast<size_t>(page)].node = &rect->GetNode();
    }
    for (const CardSpec& spec : options.cards) {
        // The page number is used as an index without a check, so a CardSpec must name one of the
        // existing pages, counted from 0.
        StorePageWidgets& page = shop.pages[static_cast<size_t>(spec.page)];
        StoreCardWidgets card{.page = spec.page,
                              .position = static_cast<int>(page.cards.size()),
                              .skinIndex = spec.skin,
                              .price = spec.price,
                              .needDay = spec.needDay};
        // Three columns 320 apart, filled row by row. Position 4 is column 1 of row 1, at x = 180
        // + 320 = 500 and y = 250 - 320 = -70. Cards are 280 wide, which leaves gaps of 40.
        const Vector2 at{180.0f + 320.0f * static_cast<float>(card.position % 3),
                         250.0f - 320.0f * static_cast<float>(card.position / 3)};
        card.selectButton = Control("Card", page.node, {0, 0.5f}, at, {280, 280});
        card.node = &card.selectButton->GetNode();
        // Page 0 cards carry a price and page 3 cards a bar for the days; cards on the other two
        // pages get neither widget.
        if (spec.page == 0) {
            card.priceTag = Frame("PriceTag", card.node, true);
            card.priceText = Label("Price", card.priceTag, {0.5f, 0}, {0, 20});
        } else if (spec.page == 3) {
            card.fillAmount = Picture("Days", card.node, {0.5f, 0}, {0, 10}, {240, 20});
            card.fillAmount->fillMethod = FillMethod::Horizontal;
        }
        // The starting look of a card is the dark background alone, with both coloured frames
        // hidden.
        card.blueFrame = Frame("BlueFrame", card.node, false);
        card.darkBackground = Frame("DarkBackground", card.node, true);
        card.greenFrame = Frame("GreenFrame", card.node, false);
        // Stores a copy, so this has to stay last: a widget assigned to the local card afterwards
        // would not reach the page.
        page.cards.push_back(card);
    }

    shop.closeButton = Control("StoreClose", storePanel, {1, 1}, {-100, -100}, {150, 150});
    for (int page = 0; page < kStorePageCount; ++page) {
        Button* button = Control("StoreButton", storePanel, {0.5f, 0.5f}, {0, -550}, {600, 160});
        // The button has two faces in the same place. It starts with the offer face shown and the
        // apply face hidden.
        Node* apply = Frame("ApplyFace", &button->GetNode(), false);
        shop.applyTexts[static_cast<size_t>(page)] =
            Label("ApplyLabel", apply, {0.5f, 0.5f}, {0, 0}, "Apply");
        Node* offer = Frame("OfferFace", &button->GetNode(), true);
        if (page == 1) shop.keysCountOnStoreButton = Label("Keys", offer, {0.5f, 0.5f}, {0, 0}, "0/3");
        if (page == 3) shop.daysCountOnStoreButton = Label("Days", offer, {0.5f, 0.5f}, {0, 0});
        // The pages' buttons lie on top of one another at the same spot, so just the first page's
        // starts active.
        button->GetNode().SetActive(page == 0);
        shop.storeButtons[static_cast<size_t>(page)] = button;
        // Dots 60 apart and centred under the pages: x = -90, -30, 30 and 90.
        shop.pagePoints[static_cast<size_t>(page)] =
            &Picture("PageDot", storePanel, {0.5f, 0.5f}, {-90.0f + 60.0f * static_cast<float>(page), -420},
                     {40, 40})
                 ->GetNode();
    }
    shop.storePageText = Label("PageTitle", storePanel, {0.5f, 1}, {0, -200});
    shop.storeCoinsText = Label("StoreCoins", storePanel, {0, 1}, {250, -200});
    return shop;
}

HudWidgets BuildTestHud(const TestSceneOptions& options) {
    HudWidgets hud;
    Node* canvasNode = CreateNode("Canvas");
    hud.canvas = canvasNode->AddComponent<Canvas>();

    GameScreenWidgets& screen = hud.gameScreen;
    screen.root = canvasNode;
    screen.levelText = Label("Level", canvasNode, {0.5f, 1}, {0, -80});
    screen.mainCoinsText = Label("Coins", canvasNode, {0, 1}, {200, -80});
    screen.mainKeyText = Label("Keys", canvasNode, {1, 1}, {-200, -80});
    screen.bossText = Label("Boss", canvasNode, {0.5f, 1}, {0, -180}, "BOSS");
    screen.bossText->GetNode().SetActive(false);
    // Belongs to the win panel's widgets but hangs on the canvas, so it can be seen while the win
    // panel itself is inactive.
    hud.winPanel.fillAmount = Picture("Fill", canvasNode, {0.5f, 1}, {0, -260}, {600, 30});
    screen.storeButton = Control("StoreOpen", canvasNode, {0, 0}, {150, 350}, {160, 160});

    hud.startPanel.panel = Panel("TapToStartPanel", canvasNode);
    hud.startPanel.startButton =
        Control("TapToStart", hud.startPanel.panel, {0.5f, 0.5f}, {0, 0}, {1080, 1000});

    WinPanelWidgets& win = hud.winPanel;
    win.panel = Panel("WinPanel", canvasNode);
    win.winCoinsText = Label("WinCoins", win.panel, {0.5f, 0.5f}, {0, 300});
    win.x5CoinsButton = Control("X5", win.panel, {0.5f, 0.5f}, {-250, -300}, {300, 160});
    win.nextLevelButton = Control("Next", win.panel, {0.5f, 0.5f}, {250, -300}, {300, 160});
    // Cells are 200 apart starting at -400, so the third one, i = 2, sits in the middle of the
    // panel.
    for (size_t i = 0; i < win.levelsImages.size(); ++i)
        win.levelsImages[i] = Picture("Cell", win.panel, {0.5f, 0.5f},
                                      {-400.0f + 200.0f * static_cast<float>(i), 0}, {120, 120});
    win.currentLevelFirstText = Label("CurrentLevel1", win.panel, {0.5f, 0.5f}, {-450, 150});
    win.currentLevelSecondText = Label("CurrentLevel2", win.panel, {0.5f, 0.5f}, {-450, 100});
    win.nextLevelFirstText = Label("NextLevel1", win.panel, {0.5f, 0.5f}, {450, 150});
    win.nextLevelSecondText = Label("NextLevel2", win.panel, {0.5f, 0.5f}, {450, 100});
    win.currentSettingImage = Picture("CurrentSetting", win.panel, {0.5f, 0.5f}, {-450, 0}, {100, 100});
    win.nextSettingImage = Picture("NextSetting", win.panel, {0.5f, 0.5f}, {450, 0}, {100, 100});
    // These sprites get a name and no picture, which is enough to tell which one an image was
    // given.
    hud.sprites.lockedLevel.name = "locked";
    hud.sprites.unlockedLevel.name = "unlocked";
    hud.sprites.currentLevel.name = "current";
    for (const char* setting : {"Snow", "SharpRocks", "Crystals", "StoneHenge", "RoundRocks"}) {
        Sprite icon;
        icon.name = setting;
        hud.sprites.settingIcons.push_back(icon);
    }

    LosePanelWidgets& lose = hud.losePanel;
    lose.panel = Panel("LosePanel", canvasNode);
    lose.revivalCircleImage = Picture("RevivalCircle", lose.panel, {0.5f, 0.5f}, {0, 200}, {300, 300});
    lose.revivalCircleImage->fillMethod = FillMethod::Radial;
    // Shares the circle's centre, so the number reads inside the radial fill.
    lose.timeCounterText = Label("Countdown", lose.panel, {0.5f, 0.5f}, {0, 200});
    lose.reviveButton = Control("Revive", lose.panel, {0.5f, 0.5f}, {0, -100}, {300, 160});
    lose.restartButton = Control("Restart", lose.panel, {0.5f, 0.5f}, {0, -350}, {300, 160});

    hud.tutorialPanel.panel = Panel("TutorialPanel", canvasNode);
    hud.tutorialPanel.hintText =
        Label("Hint", hud.tutorialPanel.panel, {0.5f, 0}, {0, 500}, "Hold to aim, release to throw");

    hud.storePanel = BuildStore(Panel("StorePanel", canvasNode), options);
    return hud;
}

// The controls a test presses, and the store's views it reads.
TestHud ControlsOf(const HudWidgets& widgets) {
    TestHud hud;
    hud.tapToStart = widgets.startPanel.startButton;
    hud.next = widgets.winPanel.nextLevelButton;
    hud.restart = widgets.losePanel.restartButton;
    hud.revive = widgets.losePanel.reviveButton;
    hud.x5 = widgets.winPanel.x5CoinsButton;
    hud.storeOpen = widgets.gameScreen.storeButton;
    hud.storeClose = widgets.storePanel.closeButton;
    hud.storeButtons = widgets.storePanel.storeButtons;
    // Keeps page and position order, so cards[page][position] is that card's button. With the
    // default options cards[1][0] selects skin 3.
    for (size_t page = 0; page < hud.cards.size(); ++page)
        for (const StoreCardWidgets& card : widgets.storePanel.pages[page].cards)
            hud.cards[page].push_back(card.selectButton);
    hud.pagesView = widgets.storePanel.scrollView->GetNode().GetComponent<RectNode>();
    hud.pagesContent = widgets.storePanel.content;
    // BuildStore puts just the ScrollView on this node, so this lookup has to run after WireHud,
    // when the page component can be there.
    hud.pages = widgets.storePanel.scrollView->GetNode().GetComponent<ScrollingStorePages>();
    return hud;
}

}  // namespace

TestScene BuildTestScene(const TestSceneOptions& options) {
    TestScene scene;
    // Lives until the function returns, so the optional ads wiring at the end falls inside it too.
    // Ending it earlier would wake components whose references are not set yet.
    Engine::ConstructionScope scope;
    Node* controllers = CreateNode("GameController");
    scene.game = controllers->AddComponent<GameController>();
    scene.levels = controllers->AddComponent<LevelManager>();
    scene.mover = controllers->AddComponent<CharacterMover>();
    scene.store = controllers->AddComponent<Store>();
    BuildField(scene, *scene.levels);
    const HudWidgets hud = BuildTestHud(options);
    scene.ui = &WireHud(hud, *scene.game, *scene.store);
    scene.hud = ControlsOf(hud);

    Wiring::LevelTemplates templates;
    for (int i = 0; i < options.botTemplates; ++i) templates.bots.push_back(BotTemplate(i));
    // One template per skin index, in order. The default of 10 covers skins 0 to 9 of the default
    // cards; options with a higher skin need a larger count.
    for (int skin = 0; skin < options.skins; ++skin) templates.fighters.push_back(FighterTemplate(skin));
    templates.coin = PickupTemplate(false);
    templates.key = PickupTemplate(true);
    templates.hole = HoleTemplate();
    for (size_t setting = 0; setting < templates.environments.size(); ++setting) {
        templates.environments[setting] = EnvironmentTemplate(static_cast<int>(setting));
        // The same pair of obstacles for each setting; the settings differ in their environment
        // template.
        templates.obstacles[setting] = {SnowmanTemplate(), SnowWallTemplate()};
    }
    // The templates are moved out here, so the local must not be read after this call.
    Wiring::WireLevelTemplates(*scene.levels, std::move(templates));
    Wiring::WireMatch(*scene.game, {.levels = scene.levels,
                                    .mover = scene.mover,
                                    .store = scene.store,
                                    .cameraController = scene.cameraController,
                                    .wallBehindBots = scene.wallBehindBots,
                                    .interstitialTime = options.interstitialTime});

    // Needs the UI and the store from the steps above. Without this option scene.ads stays null.
    if (options.withAds) {
        scene.ads = CreateNode("AdsManager")->AddComponent<AdsManager>();
        Wiring::WireAds(*scene.ads, *scene.ui, *scene.store,
                        "0123456789abcdef0123456789abcdef0123456789abcdef");
    }
    return scene;
}

// Passing null for keep stops every autonomous character. Empty entries in either list are
// skipped.
void QuietAllBut(GameController& game, const BotController* keep) {
    for (const auto& bot : game.BotControllerList)
        if (bot && bot.Get() != keep) bot->StopRun();
    // A fighter without a bot controller gives null, which differs from a non-null keep and so
    // passes the first condition; the inner check is what prevents a call through null.
    for (const auto& fighter : game.CharacterControllerList)
        if (BotController* autonomous = fighter ? fighter->GetBotController() : nullptr; autonomous != keep)
            if (autonomous) autonomous->StopRun();
}

}  // namespace GameTesting
