// The two ends of a match: the win panel (headline, level strip, reward and its five-times offer, next
// level) and the lose panel (the revival circle around its button, and a restart). Both sit between
// the top band and the banner, centred in whatever height the screen gives.
#include <string>

#include "game/art/hud_art.h"
#include "game/art/hud_place.h"
#include "game/hud/hud_layout.h"

namespace Game {

using namespace HudPlace;
using Platform::Node;
using Platform::Vector2;

namespace {

// The dimmed screen behind a panel (it takes the touches that miss the panel's controls) and the
// centred column the panel's content hangs from.
Node* Column(Node* panel, float height) {
    Node* shade = StretchPastSafeArea(panel, "Shade");
    AddColor(*shade, HudStyle::kShade, true);
    Node* body = Stretch(panel, "Body", 0, HudStyle::kBannerReserve, 0, HudStyle::kTopBand);
    return Place(body, "Column", Anchor::Centre, {0, 0}, {1000, height});
}

Platform::Button* FaceButton(Node* parent, const char* name, float top, Vector2 size,
                             const HudStyle::FaceColors& colors, HudArt& art) {
    Node* node = Place(parent, name, Anchor::Top, {0, -top}, size);
    AddImage(*node, art.Face(size, colors), true);
    return AddButton(*node);
}

Platform::Text* NumberBadge(Node* parent, const char* name, Vector2 position, HudArt& art) {
    const Vector2 size(110);
    Node* badge = Place(parent, name, Anchor::Top, position, size);
    AddImage(*badge, art.Panel(size, HudStyle::kWhite, 55, HudStyle::kInk, 6));
    TextStyle style;
    style.size = 56;
    style.color = HudStyle::kInk;
    style.outline = 0;
    return AddText(*Stretch(badge, "Number"), "1", style);
}
}  // namespace

WinPanelWidgets BuildWinPanel(Node& canvas, HudArt& art) {
    WinPanelWidgets w;
    w.panel = Stretch(&canvas, "Win Panel");
    Node* column = Column(w.panel, 1200);

    AddImage(*Place(column, "Glow", Anchor::Top, {0, 120}, {480, 480}), art.burst);
    Node* star = Place(column, "Star", Anchor::Top, {0, 0}, {230, 230});
    AddImage(*star, art.star);
    TextStyle number;
    number.size = 76;
    number.outline = 6;
    w.currentLevelSecondText = AddText(*Stretch(star, "Level", 0, 8, 0, 0), "1", number);
    TextStyle headline;
    headline.size = HudStyle::kHeadlineSize;
    headline.color = HudStyle::kGold;
    headline.outline = 7;
    Label(column, "Headline", "LEVEL COMPLETE!", headline, Anchor::Top, {0, -240}, {1000, 120});

    // Where the fighters are now, and where they go next.
    const Vector2 icon(150);
    w.currentSettingImage =
        AddImage(*Place(column, "Current Setting", Anchor::Top, {-300, -380}, icon), art.settingIcons[0]);
    // A dotted way from one to the other.
    for (int i = 0; i < 5; ++i)
        AddImage(*Place(column, "Way " + std::to_string(i), Anchor::Top,
                        {-170.0f + 55.0f * static_cast<float>(i), -445}, {20, 20}),
                 art.Panel({20, 20}, HudStyle::kWhite, 10, HudStyle::kInk, 3));
    AddImage(*Place(column, "Towards", Anchor::Top, {120, -420}, {70, 70}), art.arrow);
    w.nextSettingImage =
        AddImage(*Place(column, "Next Setting", Anchor::Top, {300, -380}, icon), art.settingIcons[1]);

    // The strip: the level just won and the next at its ends, the setting's five levels between.
    constexpr float kCell = 100, kCellGap = 24;
    constexpr float kStripWidth = kLevelCellCount * kCell + (kLevelCellCount - 1) * kCellGap;
    Node* track = Place(column, "Track", Anchor::Top, {0, -585}, {kStripWidth - kCell, 22});
    AddImage(*track, art.Panel({kStripWidth - kCell, 22}, HudStyle::kCounterBack, 11));
    Node* fill = Stretch(track, "Fill");
    w.fillAmount = AddImage(*fill, art.Panel({kStripWidth - kCell, 22}, HudStyle::kGold, 11));
    w.fillAmount->fillMethod = Platform::FillMethod::Horizontal;
    w.fillAmount->fillOrigin = Platform::FillOrigin::Left;
    for (int i = 0; i < kLevelCellCount; ++i) {
        const float x = -kStripWidth * 0.5f + kCell * 0.5f + static_cast<float>(i) * (kCell + kCellGap);
        w.levelsImages[static_cast<size_t>(i)] =
            AddImage(*Place(column, "Cell " + std::to_string(i), Anchor::Top, {x, -546}, Vector2(kCell)),
                     i == 0 ? art.currentCell : art.lockedCell);
    }
    w.currentLevelFirstText = NumberBadge(column, "Current Level", {-kStripWidth * 0.5f - 80, -541}, art);
    w.nextLevelFirstText = NumberBadge(column, "Next Level", {kStripWidth * 0.5f + 80, -541}, art);

    // The reward: "+n" and a coin, balanced about the centre for a two- or three-digit win.
    Node* reward = Place(column, "Reward", Anchor::Top, {0, -690}, {800, 130});
    TextStyle coins;
    coins.size = 110;
    coins.color = HudStyle::kGold;
    coins.outline = 7;
    coins.alignment = Platform::TextAnchor::MiddleRight;
    w.winCoinsText = Label(reward, "Coins", "+50", coins, Anchor::Centre, {-160, 0}, {440, 130});
    AddImage(*Place(reward, "Coin", Anchor::Centre, {140, 0}, {120, 120}), art.coin);

    w.x5CoinsButton = FaceButton(column, "X5 Coins Button", 850, {640, 170}, HudStyle::kOrange, art);
    Node* x5 = &w.x5CoinsButton->GetNode();
    AddImage(*Place(x5, "Video", Anchor::Centre, {-170, 6}, {110, 110}), art.video);
    TextStyle big;
    big.size = 100;
    big.outline = 7;
    Label(x5, "Times", "x5", big, Anchor::Centre, {0, 8}, {180, 140});
    AddImage(*Place(x5, "Coin", Anchor::Centre, {170, 6}, {100, 100}), art.coin);

    w.nextLevelButton = FaceButton(column, "Next Level Button", 1050, {560, 150}, HudStyle::kGreen, art);
    Node* next = &w.nextLevelButton->GetNode();
    TextStyle word;
    word.size = HudStyle::kButtonSize;
    word.alignment = Platform::TextAnchor::MiddleRight;
    Label(next, "Word", "LEVEL", word, Anchor::Centre, {-110, 6}, {300, 120});
    word.alignment = Platform::TextAnchor::MiddleLeft;
    w.nextLevelSecondText = Label(next, "Number", "2", word, Anchor::Centre, {130, 6}, {140, 120});
    AddImage(*Place(next, "Arrow", Anchor::Right, {-34, 6}, {80, 80}), art.arrow);

    w.panel->SetActive(false);
    return w;
}

LosePanelWidgets BuildLosePanel(Node& canvas, HudArt& art) {
    LosePanelWidgets w;
    w.panel = Stretch(&canvas, "Lose Panel");
    Node* column = Column(w.panel, 1110);

    TextStyle headline;
    headline.size = 120;
    headline.color = HudStyle::kLost;
    headline.outline = 8;
    Label(column, "Headline", "DEFEATED!", headline, Anchor::Top, {0, 0}, {1000, 150});
    TextStyle question;
    question.size = 52;
    Label(column, "Question", "Revive your team?", question, Anchor::Top, {0, -150}, {1000, 80});

    // The countdown: a track, the draining ring over it, and the seconds on a badge at its foot. They
    // all hang from the ring's node, which the countdown hides when it runs out.
    constexpr float kRing = 580, kBand = 64;
    Node* ring = Place(column, "Revival Circle", Anchor::Top, {0, -250}, Vector2(kRing));
    AddImage(*ring, art.Ring(kRing, kBand))->color = HudStyle::kCounterBack;
    w.revivalCircleImage = AddImage(*ring, art.Ring(kRing, kBand));
    w.revivalCircleImage->color = {1.0f, 0.82f, 0.22f, 1};
    w.revivalCircleImage->fillMethod = Platform::FillMethod::Radial;
    w.revivalCircleImage->fillOrigin = Platform::FillOrigin::Top;
    w.revivalCircleImage->fillClockwise = true;
    const Vector2 badgeSize(150);
    Node* badge = Place(ring, "Counter", Anchor::Bottom, {0, -62}, badgeSize);
    AddImage(*badge, art.Panel(badgeSize, HudStyle::kWhite, 75, HudStyle::kInk, 7));
    TextStyle seconds;
    seconds.size = 96;
    seconds.color = HudStyle::kInk;
    seconds.outline = 0;
    w.timeCounterText = AddText(*Stretch(badge, "Seconds", 0, 6, 0, 0), "3", seconds);

    // The button sits in the ring but is not part of it: it stays after the countdown.
    const Vector2 buttonSize(390);
    Node* revive =
        Place(column, "Revive Button", Anchor::Top, {0, -250 - (kRing - buttonSize.x) * 0.5f}, buttonSize);
    AddImage(*revive, art.Face(buttonSize, HudStyle::kGreen, true), true);
    w.reviveButton = AddButton(*revive);
    AddImage(*Place(revive, "Heart", Anchor::Centre, {0, 90}, {130, 130}), art.heart);
    TextStyle label;
    label.size = 66;
    label.outline = 6;
    Label(revive, "Label", "REVIVE", label, Anchor::Centre, {0, -5}, {330, 90});
    AddImage(*Place(revive, "Video", Anchor::Centre, {0, -95}, {96, 96}), art.video);

    w.restartButton = FaceButton(column, "Restart Button", 960, {520, 150}, HudStyle::kBlue, art);
    TextStyle again;
    again.size = HudStyle::kButtonSize;
    Label(&w.restartButton->GetNode(), "Label", "TRY AGAIN", again, Anchor::Centre, {0, 6}, {480, 120});

    w.panel->SetActive(false);
    return w;
}

}  // namespace Game
