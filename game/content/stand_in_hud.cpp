// The stand-in HUD: plain shapes and texts on the reference canvas, the cards from the skin catalogue.
#include "game/content/stand_in_hud.h"

#include <string>

#include "game/content/skins/skin_catalogue.h"
#include "platform/engine/engine.h"

namespace Game::StandIn {

namespace {
using namespace Platform;

// Builds the whole HUD in code as a tree of nodes under one canvas, and records pointers to the
// parts that change in a HudWidgets. Small helpers do the work: one places a rectangle, others add
// an image, a text or a button to it, and the screen builders combine them. The store's cards come
// from the skin catalogue, one for each offer. Nothing here reacts to input or updates a value;
// the texts and colours are starting values, and the returned pointers are the way to change them.
constexpr Color kInk{0.08f, 0.12f, 0.25f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kButton{0.2f, 0.62f, 0.32f, 1};
constexpr Color kShade{0.05f, 0.08f, 0.18f, 0.72f};

// The position is an offset from the anchor point, with y pointing up: anchor {0.5, 1} with y -90
// lies 90 units below the top edge.
RectNode* Place(Node* parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size) {
    Node* node = CreateNode(name, parent);
    auto* rect = node->AddComponent<RectNode>();
    rect->SetAnchor(anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

RectNode* Stretch(Node* parent, const char* name) {
    RectNode* rect = Place(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect->StretchToParent();
    return rect;
}

// Touches are ignored unless `catches` is set, so decoration laid over a button does not take its
// presses. The corner radius applies to rounded rectangles alone; other shapes get 0.
Image* Fill(Node& node, Color color, ImageShape shape = ImageShape::RoundedRect, bool catches = false) {
    auto* image = node.AddComponent<Image>();
    image->SetShape(shape, shape == ImageShape::RoundedRect ? 28 : 0);
    image->color = color;
    image->raycastTarget = catches;
    return image;
}

// The dark outline keeps white text readable on pale fills such as the yellow price tag. The node
// should already have its rectangle, since this adds only the text.
Text* Write(Node& node, std::string_view text, float size, Color color = kWhite) {
    auto* label = node.AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->color = color;
    label->outlineWidth = 3;
    label->outlineColor = kInk;
    return label;
}

Text* Label(Node* parent, const char* name, std::string_view text, float size, Vector2 anchor,
            Vector2 position, Vector2 box = {600, 110}) {
    return Write(Place(parent, name, anchor, position, box)->GetNode(), text, size);
}

// The background image catches touches and so gives the button its pressable area. An empty text
// adds no label child, which the store uses to put its own two faces on the button.
Button* Control(Node* parent, const char* name, std::string_view text, Vector2 anchor, Vector2 position,
                Vector2 size, Color color = kButton) {
    RectNode* rect = Place(parent, name, anchor, position, size);
    Fill(rect->GetNode(), color, ImageShape::RoundedRect, true);
    auto* button = rect->GetNode().AddComponent<Button>();
    if (!text.empty()) Write(Stretch(&rect->GetNode(), "Label")->GetNode(), text, 56);
    return button;
}

// A shade with zero alpha adds no image at all, so such a panel neither draws nor blocks touches
// by itself. The panel starts inactive and is filled by its builder while hidden; someone must
// activate it to show it.
Node* Panel(Node* canvas, const char* name, Color shade) {
    RectNode* rect = Stretch(canvas, name);
    rect->ignoreSafeArea = true;
    if (shade.a > 0) Fill(rect->GetNode(), shade, ImageShape::Rect, true);
    rect->GetNode().SetActive(false);
    return &rect->GetNode();
}

Sprite Look(const char* name, Color color, ImageShape shape = ImageShape::RoundedRect) {
    Sprite sprite;
    sprite.name = name;
    sprite.color = color;
    sprite.shape = shape;
    sprite.cornerRadius = 24;
    return sprite;
}

// A tint over the whole card. It catches no touches, so the card's own button still gets them.
Node* Overlay(Node* card, const char* name, Color color, bool shown) {
    RectNode* rect = Stretch(card, name);
    Fill(rect->GetNode(), color);
    rect->GetNode().SetActive(shown);
    return &rect->GetNode();
}

void BuildGameScreen(Node* canvas, GameScreenWidgets& w) {
    RectNode* band = Place(canvas, "TopBand", {0.5f, 1}, {0, 0}, {1080, 180});
    // With the pivot on the top edge the band hangs down 180 units from it, which puts the
    // counters, at y -90, at its mid-height.
    band->pivot = {0.5f, 1};
    band->ignoreSafeArea = true;
    Fill(band->GetNode(), {0.1f, 0.16f, 0.35f, 0.55f}, ImageShape::Rect);
    w.levelText = Label(canvas, "Level", "LEVEL 1", 84, {0.5f, 1}, {0, -90}, {480, 110});
    // On a 1080-wide canvas this box ends at x 270 and the level text begins at 300; the key
    // counter mirrors it on the right.
    w.mainCoinsText = Label(canvas, "Coins", "0", 64, {0, 1}, {190, -90}, {160, 100});
    Fill(Place(canvas, "CoinIcon", {0, 1}, {70, -90}, {70, 70})->GetNode(), {1, 0.8f, 0.15f, 1},
         ImageShape::Circle);
    w.mainKeyText = Label(canvas, "Keys", "0", 64, {1, 1}, {-190, -90}, {160, 100});
    Fill(Place(canvas, "KeyIcon", {1, 1}, {-70, -90}, {60, 70})->GetNode(), {1, 0.75f, 0.3f, 1});
    w.bossText = Label(canvas, "Boss", "BOSS", 72, {0.5f, 1}, {0, -190});
    // Label writes in white, so other colours are set through the returned pointer.
    w.bossText->color = {1, 0.35f, 0.3f, 1};
    w.bossText->GetNode().SetActive(false);
    w.storeButton =
        Control(canvas, "StoreButton", "SKINS", {0, 1}, {110, -210}, {200, 120}, {0.3f, 0.45f, 0.9f, 1});
}

void BuildWinPanel(Node* canvas, const HudSprites& sprites, WinPanelWidgets& w) {
    w.panel = Panel(canvas, "WinPanel", kShade);
    Label(w.panel, "Headline", "YOU WIN!", 120, {0.5f, 0.5f}, {0, 520}, {900, 160});
    w.winCoinsText = Label(w.panel, "WinCoins", "+50", 96, {0.5f, 0.5f}, {40, 340}, {500, 140});
    Fill(Place(w.panel, "WinCoin", {0.5f, 0.5f}, {-200, 340}, {90, 90})->GetNode(), {1, 0.8f, 0.15f, 1},
         ImageShape::Circle);
    RectNode* track = Place(w.panel, "Track", {0.5f, 0.5f}, {0, 120}, {760, 24});
    w.fillAmount = Fill(track->GetNode(), {0.6f, 0.8f, 1, 0.6f}, ImageShape::Rect);
    w.fillAmount->fillMethod = FillMethod::Horizontal;
    for (int i = 0; i < kLevelCellCount; ++i) {
        // Centres run from -320 in steps of 160, leaving 50 units between cells 110 wide; five
        // cells would end at 320, centred on the track. Each cell starts with the locked sprite,
        // so the sprites must be made before this panel.
        RectNode* cell =
            Place(w.panel, "Cell", {0.5f, 0.5f}, {-320.0f + 160.0f * static_cast<float>(i), 120}, {110, 110});
        w.levelsImages[static_cast<size_t>(i)] = Fill(cell->GetNode(), kWhite);
        w.levelsImages[static_cast<size_t>(i)]->SetSprite(sprites.lockedLevel);
    }
    w.currentSettingImage =
        Fill(Place(w.panel, "ThisSetting", {0.5f, 0.5f}, {-460, 120}, {100, 100})->GetNode(), kWhite);
    w.nextSettingImage =
        Fill(Place(w.panel, "NextSetting", {0.5f, 0.5f}, {460, 120}, {100, 100})->GetNode(), kWhite);
    w.currentLevelFirstText = Label(w.panel, "ThisLevel", "1", 56, {0.5f, 0.5f}, {-460, 20}, {160, 80});
    w.nextLevelFirstText = Label(w.panel, "NextLevel", "2", 56, {0.5f, 0.5f}, {460, 20}, {160, 80});
    w.currentLevelSecondText = Label(w.panel, "Level", "1", 64, {0.5f, 0.5f}, {0, 660}, {300, 90});
    w.x5CoinsButton = Control(w.panel, "X5Coins", "x5 VIDEO", {0.5f, 0.5f}, {0, -160}, {520, 170},
                              {0.95f, 0.55f, 0.15f, 1});
    w.nextLevelButton = Control(w.panel, "Next", "NEXT", {0.5f, 0.5f}, {0, -380}, {520, 170});
    // A child of the button, so it moves and hides with it; it is anchored to the button's right
    // edge, 60 units in.
    w.nextLevelSecondText =
        Label(&w.nextLevelButton->GetNode(), "NextNumber", "2", 44, {1, 0.5f}, {-60, 0}, {100, 80});
}

void BuildLosePanel(Node* canvas, LosePanelWidgets& w) {
    w.panel = Panel(canvas, "LosePanel", kShade);
    Label(w.panel, "Headline", "KNOCKED OUT", 110, {0.5f, 0.5f}, {0, 520}, {1000, 160});
    RectNode* circle = Place(w.panel, "Circle", {0.5f, 0.5f}, {0, 170}, {420, 420});
    w.revivalCircleImage = Fill(circle->GetNode(), {0.35f, 0.85f, 0.5f, 1}, ImageShape::Circle);
    w.revivalCircleImage->fillMethod = FillMethod::Radial;
    w.revivalCircleImage->fillOrigin = FillOrigin::Top;
    // Placed relative to the circle: y 60 here is 230 on the panel, above the revive button at
    // 100.
    w.timeCounterText = Label(&circle->GetNode(), "Countdown", "3", 140, {0.5f, 0.5f}, {0, 60}, {200, 160});
    w.reviveButton = Control(w.panel, "Revive", "REVIVE", {0.5f, 0.5f}, {0, 100}, {320, 150});
    w.restartButton =
        Control(w.panel, "Restart", "RETRY", {0.5f, 0.5f}, {0, -300}, {480, 160}, {0.4f, 0.45f, 0.6f, 1});
}

void BuildStorePanel(Node* canvas, StorePanelWidgets& w) {
    w.panel = Panel(canvas, "StorePanel", {0.16f, 0.22f, 0.42f, 0.97f});
    w.storePageText = Label(w.panel, "PageTitle", "BUY WITH COINS", 76, {0.5f, 1}, {0, -220}, {900, 110});
    w.storeCoinsText = Label(w.panel, "StoreCoins", "0", 60, {0, 1}, {230, -90}, {300, 100});
    w.closeButton = Control(w.panel, "Close", "X", {1, 1}, {-110, -210}, {150, 150}, {0.85f, 0.3f, 0.3f, 1});

    RectNode* view = Place(w.panel, "Pages", {0.5f, 0.5f}, {0, 120}, {1000, 1000});
    // The faint backing catches touches, so a drag can also begin in the gaps between cards.
    Fill(view->GetNode(), {1, 1, 1, 0.06f}, ImageShape::RoundedRect, true);
    w.scrollView = view->GetNode().AddComponent<ScrollView>();
    // Four pages of 1000 units side by side; the width is a literal and must follow the page
    // count. Anchor and pivot sit on the left edge, so offset 0 shows page 0 and offset -1000
    // shows page 1.
    w.content = Place(&view->GetNode(), "Content", {0, 0.5f}, {0, 0}, {4000, 1000});
    w.content->pivot = {0, 0.5f};
    w.scrollView->content = w.content;

    const auto looks = SkinLooks();
    std::array<int, kStorePageCount> positions{};
    // Every page node must exist before the next loop, which parents the cards to them.
    for (int page = 0; page < kStorePageCount; ++page) {
        RectNode* node = Place(&w.content->GetNode(), "Page", {0, 0.5f},
                               {1000.0f * static_cast<float>(page), 0}, {1000, 1000});
        node->pivot = {0, 0.5f};
        w.pages[static_cast<size_t>(page)].node = &node->GetNode();
    }
    // offer.page indexes the arrays unchecked, so the catalogue must keep it between 0 and
    // kStorePageCount - 1.
    for (const SkinOffer& offer : SkinOffers()) {
        StorePageWidgets& page = w.pages[static_cast<size_t>(offer.page)];
        StoreCardWidgets card;
        card.page = offer.page;
        // Counts cards per page in catalogue order, so the first offer of a page gets position 0.
        card.position = positions[static_cast<size_t>(offer.page)]++;
        card.skinIndex = offer.skinIndex;
        card.price = offer.price;
        card.needDay = offer.needDay;
        // Three columns at x 180, 500 and 820, with rows 330 apart. The fourth card of page 2 has
        // position 3, so it goes to column 0, row 1: x 180, y -30.
        const Vector2 at{180.0f + 320.0f * static_cast<float>(card.position % 3),
                         300.0f - 330.0f * static_cast<float>(card.position / 3)};
        RectNode* rect = Place(page.node, "Card", {0, 0.5f}, at, {290, 300});
        card.node = &rect->GetNode();
        Fill(*card.node, {0.92f, 0.95f, 1, 1}, ImageShape::RoundedRect, true);
        card.selectButton = card.node->AddComponent<Button>();
        // The modulo wraps an index past the table to another skin's look instead of reading
        // beyond the end; card.skinIndex keeps the unwrapped number.
        const SkinLook& look = looks[static_cast<size_t>(offer.skinIndex) % looks.size()];
        Fill(Place(card.node, "Body", {0.5f, 0.5f}, {0, -10}, {130, 150})->GetNode(),
             {look.jacket.r, look.jacket.g, look.jacket.b, 1});
        Fill(Place(card.node, "Head", {0.5f, 0.5f}, {0, 95}, {90, 90})->GetNode(), look.face,
             ImageShape::Circle);
        Fill(Place(card.node, "Hat", {0.5f, 0.5f}, {0, 135}, {100, 40})->GetNode(),
             {look.hat.r, look.hat.g, look.hat.b, 1});
        card.greenFrame = Overlay(card.node, "GreenFrame", {0.2f, 0.85f, 0.35f, 0.35f}, false);
        card.blueFrame = Overlay(card.node, "BlueFrame", {0.25f, 0.5f, 1, 0.35f}, false);
        // Shown from the start, so a card looks dimmed until its real state is applied.
        card.darkBackground = Overlay(card.node, "DarkBackground", {0.02f, 0.03f, 0.08f, 0.55f}, true);
        // Price widgets are made for page 0 alone; code updating a card must check its page before
        // using them. The free first skin gets a tag too, reading "0".
        if (offer.page == 0) {
            card.priceTag = &Place(card.node, "PriceTag", {0.5f, 0}, {0, 30}, {220, 64})->GetNode();
            Fill(*card.priceTag, {1, 0.8f, 0.15f, 1});
            card.priceText = Write(*card.priceTag, std::to_string(offer.price), 44);
        }
        if (offer.page == 3) {
            RectNode* bar = Place(card.node, "Days", {0.5f, 0}, {0, 26}, {230, 26});
            card.fillAmount = Fill(bar->GetNode(), {1, 0.75f, 0.2f, 1}, ImageShape::Rect);
            card.fillAmount->fillMethod = FillMethod::Horizontal;
        }
        // Stores a copy, so every pointer must be set by now; later changes to `card` would not
        // reach the page.
        page.cards.push_back(card);
    }
    static constexpr std::array<const char*, kStorePageCount> kOffers = {"BUY", "0/3", "VIDEO", "Days: 0/0"};
    // The four buttons share one spot, so only one may be active at a time; page 0's starts
    // active. Each carries a hidden "Apply" face and a visible offer face to switch between.
    for (int page = 0; page < kStorePageCount; ++page) {
        Button* button = Control(w.panel, "StoreButton", "", {0.5f, 0}, {0, 300}, {600, 170});
        RectNode* apply = Stretch(&button->GetNode(), "ApplyFace");
        Write(apply->GetNode(), "Apply", 64);
        apply->GetNode().SetActive(false);
        RectNode* offer = Stretch(&button->GetNode(), "OfferFace");
        Text* offerText = Write(offer->GetNode(), kOffers[static_cast<size_t>(page)], 60);
        if (page == 1) w.keysCountOnStoreButton = offerText;
        if (page == 3) w.daysCountOnStoreButton = offerText;
        button->GetNode().SetActive(page == 0);
        w.storeButtons[static_cast<size_t>(page)] = button;
        // Dots stand at x -120, -40, 40 and 120, and only the first page's starts visible.
        RectNode* dot =
            Place(w.panel, "PageDot", {0.5f, 0}, {-120.0f + 80.0f * static_cast<float>(page), 520}, {44, 44});
        Fill(dot->GetNode(), kWhite, ImageShape::Circle);
        dot->GetNode().SetActive(page == 0);
        w.pagePoints[static_cast<size_t>(page)] = &dot->GetNode();
    }
}
}  // namespace

// On return only the game screen is showing, since it sits directly on the canvas; the start,
// tutorial, win, lose and store panels all wait inactive.
HudWidgets BuildHud() {
    HudWidgets w;
    // Opened before the first node and held until the return, so the entire tree is built inside
    // it.
    Engine::ConstructionScope scope;
    Node* canvasNode = CreateNode("Canvas");
    w.canvas = canvasNode->AddComponent<Canvas>();
    w.sprites.lockedLevel = Look("locked", {0.55f, 0.6f, 0.7f, 1});
    w.sprites.unlockedLevel = Look("unlocked", {0.3f, 0.8f, 0.45f, 1});
    w.sprites.currentLevel = Look("current", {1, 0.8f, 0.2f, 1});
    // The order matches the palettes of ThemeOf: pale snow, dark rock, violet crystal, grey stone,
    // tan boulder. Keep it, as the icons are told apart only by their index.
    for (Color c : {Color{0.9f, 0.95f, 1, 1}, Color{0.35f, 0.35f, 0.4f, 1}, Color{0.6f, 0.5f, 1, 1},
                    Color{0.6f, 0.6f, 0.62f, 1}, Color{0.8f, 0.6f, 0.45f, 1}})
        w.sprites.settingIcons.push_back(Look("setting", c, ImageShape::Circle));

    BuildGameScreen(canvasNode, w.gameScreen);
    w.startPanel.panel = Panel(canvasNode, "TapToStartPanel", {0, 0, 0, 0});
    RectNode* tap = Place(w.startPanel.panel, "TapArea", {0.5f, 0.5f}, {0, -40}, {1080, 1400});
    // Invisible but catching touches: the clear panel has no image of its own, so this area is
    // what makes the start button pressable.
    Fill(tap->GetNode(), {0, 0, 0, 0}, ImageShape::Rect, true);
    w.startPanel.startButton = tap->GetNode().AddComponent<Button>();
    Label(w.startPanel.panel, "Tap", "TAP TO START", 96, {0.5f, 0}, {0, 420}, {900, 140});
    // Zero alpha again, so the hint does not block the hold it asks for.
    w.tutorialPanel.panel = Panel(canvasNode, "TutorialPanel", {0, 0, 0, 0});
    Label(w.tutorialPanel.panel, "Hint", "Hold to aim, release to throw", 60, {0.5f, 0}, {0, 330},
          {1000, 100});
    BuildWinPanel(canvasNode, w.sprites, w.winPanel);
    BuildLosePanel(canvasNode, w.losePanel);
    BuildStorePanel(canvasNode, w.storePanel);
    return w;
}

}  // namespace Game::StandIn
