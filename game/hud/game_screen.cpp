// The game screen's top band: coins, level and keys on the first row; the store, the boss notice and
// the settings below. Everything hangs from the top of the safe area, so it keeps clear of the field.
#include "game/art/hud_art.h"
#include "game/art/hud_place.h"
#include "game/hud/hud_layout.h"
#include "game/hud/settings_control.h"

namespace Game {

using namespace HudPlace;
using Platform::Node;
using Platform::Vector2;

namespace {
// Lays out the top band of the game screen and returns pointers to the widgets that change during
// play. Two small helpers make the repeated shapes, the counters and the round buttons, and the
// builder places them from the corners and the top centre. The settings menu is built closed under
// its button, and its buttons, icons and sprites are handed to one SettingsControl on the screen's
// root.
constexpr Vector2 kCounterSize{300, HudStyle::kTopRowHeight};
constexpr float kMenuWidth = 170;

// The icon covers 10 to 110 and the number 112 to 294 of the pill's 300, so a long number shrinks
// instead of running out of it. The sign of x follows the anchor: positive moves in from the left
// edge, negative from the right.
Platform::Text* Counter(Node* parent, const char* name, Vector2 anchor, float x, const Platform::Sprite& icon,
                        HudArt& art) {
    Node* pill = Place(parent, name, anchor, {x, -HudStyle::kMargin}, kCounterSize);
    AddImage(*pill, art.Panel(kCounterSize, HudStyle::kCounterBack, 60));
    AddImage(*Place(pill, "Icon", Anchor::Left, {10, 0}, {100, 100}), icon);
    TextStyle style;
    style.size = HudStyle::kCounterSize;
    style.alignment = Platform::TextAnchor::MiddleLeft;
    style.shrinkToFit = true;
    return Label(pill, "Count", "0", style, Anchor::Left, {112, 0}, {182, 110});
}

// The icon is a child of the button's face, so it is drawn over it. Pass iconImage to get the icon
// back when its sprite has to change later; the gear leaves it null.
Platform::Button* RoundButton(Node* parent, const char* name, Vector2 anchor, Vector2 position,
                              const HudStyle::FaceColors& colors, const Platform::Sprite& icon, HudArt& art,
                              Platform::Image** iconImage = nullptr) {
    const Vector2 size(HudStyle::kRoundButton);
    Node* node = Place(parent, name, anchor, position, size);
    AddImage(*node, art.Face(size, colors, true), true);
    Platform::Button* button = AddButton(*node);
    Platform::Image* image = AddImage(*Place(node, "Icon", Anchor::Centre, {0, 4}, {100, 100}), icon);
    if (iconImage) *iconImage = image;
    return button;
}
}  // namespace

GameScreenWidgets BuildGameScreen(Node& canvas, HudArt& art) {
    GameScreenWidgets w;
    w.root = Stretch(&canvas, "Game Screen");

    w.mainCoinsText = Counter(w.root, "Coins", Anchor::TopLeft, HudStyle::kMargin, art.coin, art);
    w.mainKeyText = Counter(w.root, "Keys", Anchor::TopRight, -HudStyle::kMargin, art.key, art);
    TextStyle level;
    level.size = HudStyle::kLevelSize;
    level.outline = 6;
    w.levelText = Label(w.root, "Level", "LEVEL 1", level, Anchor::Top, {0, -HudStyle::kMargin}, {400, 120});

    // Vertical offsets are negative going down from the top, hence the sign; the boss notice hangs
    // 20 lower than the buttons beside it.
    const float row2 = -HudStyle::kSecondRowTop;
    {
        const Vector2 size(HudStyle::kRoundButton);
        Node* node = Place(w.root, "Store Button", Anchor::TopLeft, {HudStyle::kMargin, row2}, size);
        AddImage(*node, art.Face(size, HudStyle::kBlue), true);
        w.storeButton = AddButton(*node);
        AddImage(*Place(node, "Icon", Anchor::Top, {0, -12}, {92, 92}), art.shirt);
        TextStyle label;
        label.size = 30;
        label.outline = 4;
        Label(node, "Label", "SKINS", label, Anchor::Bottom, {0, 18}, {140, 40});
    }

    {
        const Vector2 size{460, 110};
        Node* boss = Place(w.root, "Boss", Anchor::Top, {0, row2 - 20}, size);
        AddImage(*boss, art.Panel(size, {0.90f, 0.20f, 0.22f, 1}, 55, HudStyle::kInk, 5));
        TextStyle style;
        style.size = 58;
        w.bossText = AddText(*boss, "BOSS FIGHT!", style);
        // The panel is switched off as a whole, so showing the notice means activating this node,
        // not just setting its text.
        boss->SetActive(false);
    }

    // Filled in by RoundButton below and passed on to SettingsControl, which needs the images as
    // well as the buttons.
    Platform::Image* soundIcon = nullptr;
    Platform::Image* musicIcon = nullptr;
    Platform::Image* vibrationIcon = nullptr;
    w.settingsButton = RoundButton(w.root, "Settings Button", Anchor::TopRight, {-HudStyle::kMargin, row2},
                                   HudStyle::kPurple, art.gear, art);
    // Starts the menu 12 below the settings button's lower edge.
    const float menuTop = HudStyle::kSecondRowTop + HudStyle::kRoundButton + 12;
    // Three buttons plus 10 above, 20 in each of the two gaps and 10 below, which makes the 60.
    // The buttons' offsets of -10, -30 and -50 follow the same spacing, so change them together.
    const Vector2 menuSize{kMenuWidth, 3 * HudStyle::kRoundButton + 60};
    // Shifts the menu right by half the difference in width, which centres it under the settings
    // button: with a button 130 wide, the 170 menu would stand out 20 on each side.
    w.settingsMenu =
        Place(w.root, "Settings Menu", Anchor::TopRight,
              {-(HudStyle::kMargin - (kMenuWidth - HudStyle::kRoundButton) * 0.5f), -menuTop}, menuSize);
    AddImage(*w.settingsMenu, art.Panel(menuSize, HudStyle::kCounterBack, kMenuWidth * 0.5f));
    w.soundButton = RoundButton(w.settingsMenu, "Sound", Anchor::Top, {0, -10}, HudStyle::kBlue, art.soundOn,
                                art, &soundIcon);
    w.musicButton = RoundButton(w.settingsMenu, "Music", Anchor::Top, {0, -30 - HudStyle::kRoundButton},
                                HudStyle::kBlue, art.musicOn, art, &musicIcon);
    w.vibrationButton =
        RoundButton(w.settingsMenu, "Vibration", Anchor::Top, {0, -50 - 2 * HudStyle::kRoundButton},
                    HudStyle::kBlue, art.vibrationOn, art, &vibrationIcon);
    // Closed at the start; the three buttons are its children and are hidden with it.
    w.settingsMenu->SetActive(false);

    // The control sits on the screen's root rather than on the menu, so it does not go inactive
    // when the menu is closed.
    w.settings = w.root->AddComponent<SettingsControl>();
    w.settings->menuButton = w.settingsButton;
    w.settings->menu = w.settingsMenu;
    w.settings->soundButton = w.soundButton;
    w.settings->soundIcon = soundIcon;
    // Each setting gets both of its sprites. The icons were built with the "on" ones, so a setting
    // that is off needs its icon changed.
    w.settings->soundOnSprite = art.soundOn;
    w.settings->soundOffSprite = art.soundOff;
    w.settings->musicButton = w.musicButton;
    w.settings->musicIcon = musicIcon;
    w.settings->musicOnSprite = art.musicOn;
    w.settings->musicOffSprite = art.musicOff;
    w.settings->vibrationButton = w.vibrationButton;
    w.settings->vibrationIcon = vibrationIcon;
    w.settings->vibrationOnSprite = art.vibrationOn;
    w.settings->vibrationOffSprite = art.vibrationOff;
    return w;
}

}  // namespace Game
