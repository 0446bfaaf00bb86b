// The store: wallet and close on top, the page title, four pages of cards side by side in a scroll
// view, the page dots and each page's main button under the grid, clear of the banner.
#include <algorithm>
#include <string>

#include "game/art/hud_art.h"
#include "game/art/hud_place.h"
#include "game/hud/hud_layout.h"
#include "game/skins/skin_catalogue.h"
#include "game/store/store_card.h"

namespace Game {

using namespace HudPlace;
using Platform::Node;
using Platform::Vector2;

namespace {
// Builds the whole store screen once, hidden, and returns the parts that are changed later in a
// StorePanelWidgets. The header hangs from the top edge, while the pages, dots and buttons share
// one fixed-size column centred in the space left under it. The cards come from the skin
// catalogue: the builder walks the offers once per page, and CardCentre spreads that page's cards
// from their position and number. Page 0 is the starting state throughout, so its dot, its button
// and the title text agree.
constexpr float kHeaderHeight = 290;
// As wide as the widest screen laid out (3:4 gives 1440 units): the neighbouring pages then lie off
// screen at every aspect, with or without the view clipping them.
constexpr float kPageWidth = 1440;
constexpr float kColumnWidth = 1080;
// Two rows take 2 * 400 + 40 = 840, and the selection frames add 14 above and below, which makes
// 868.
constexpr float kPageHeight = 880;  // two rows of cards and their selection frames
// Three cards and two gaps take 990 of the column's 1080. A gap must stay above 28, the reach of
// two neighbouring selection frames.
constexpr float kCardGapX = 45;
constexpr float kCardGapY = 40;
constexpr float kDotsTop = kPageHeight + 30;
constexpr float kButtonTop = kDotsTop + 80;
constexpr Vector2 kButtonSize{640, 180};
// The sums give dots at 910, the button at 990 and a column 1170 high; a change to the page height
// moves them together.
constexpr float kColumnHeight = kButtonTop + kButtonSize.y;

// Three across; four as two by two; fewer in one row.
int ColumnsFor(int count) {
    if (count == 4) return 2;
    // The lower bound of 1 keeps CardCentre from dividing by zero for an empty page.
    return std::clamp(count, 1, 3);
}

// Rows are centred one by one, so a short last row sits in the middle. With 5 cards, index 4 is in
// row 1 of 2, which holds 2 cards: column is 1 - 0.5 = 0.5 and rowOffset is 0.5 - 1 = -0.5, giving
// {172.5, -220}.
Vector2 CardCentre(int index, int count) {
    const int columns = ColumnsFor(count);
    // Integer division rounded up: 5 cards in 3 columns need 2 rows.
    const int rows = (count + columns - 1) / columns;
    const int row = index / columns;
    const int inRow = std::min(columns, count - row * columns);
    const float column = static_cast<float>(index % columns) - static_cast<float>(inRow - 1) * 0.5f;
    const float rowOffset = static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row);
    return {column * (kStoreCardSize.x + kCardGapX), rowOffset * (kStoreCardSize.y + kCardGapY)};
}

TextStyle ButtonText(float size, Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter) {
    TextStyle style;
    style.size = size;
    style.outline = 6;
    style.alignment = alignment;
    return style;
}

// Each page's offer face (child 1 of its main button).
void OfferFace(StorePanelWidgets& w, int page, Node* offer, HudArt& art) {
    using Platform::TextAnchor;
    switch (page) {
        case 0:
            AddImage(*Place(offer, "Coin", Anchor::Centre, {-95, 8}, {110, 110}), art.coin);
            Label(offer, "Label", "BUY", ButtonText(76, TextAnchor::MiddleLeft), Anchor::Centre, {90, 8},
                  {220, 120});
            break;
        case 1:
            Label(offer, "Label", "UNLOCK", ButtonText(60, TextAnchor::MiddleRight), Anchor::Centre,
                  {-135, 8}, {300, 120});
            AddImage(*Place(offer, "Key", Anchor::Centre, {75, 8}, {90, 90}), art.key);
            // The texts here and on the days page are only starting values; their labels are
            // returned so that the real counts can be written in.
            w.keysCountOnStoreButton = Label(offer, "Keys", "0/3", ButtonText(60, TextAnchor::MiddleLeft),
                                             Anchor::Centre, {205, 8}, {150, 120});
            break;
        case 2:
            AddImage(*Place(offer, "Video", Anchor::Centre, {-150, 8}, {110, 110}), art.video);
            Label(offer, "Label", "RANDOM", ButtonText(64, TextAnchor::MiddleLeft), Anchor::Centre, {90, 8},
                  {340, 120});
            break;
        default:
            AddImage(*Place(offer, "Calendar", Anchor::Centre, {-190, 8}, {100, 100}), art.calendar);
            w.daysCountOnStoreButton =
                Label(offer, "Days", "Days: 0/1", ButtonText(60, TextAnchor::MiddleLeft), Anchor::Centre,
                      {60, 8}, {360, 120});
            break;
    }
}
}  // namespace

StorePanelWidgets BuildStorePanel(Node& canvas, HudArt& art) {
    StorePanelWidgets w;
    w.panel = Stretch(&canvas, "Store Panel");
    Node* backdrop = StretchPastSafeArea(w.panel, "Backdrop");
    AddImage(*backdrop, art.Backdrop({0.36f, 0.62f, 0.98f, 1}, {0.70f, 0.86f, 1.0f, 1}), true);

    // Header: the wallet, the close control, the page's title.
    {
        const Vector2 size{300, HudStyle::kTopRowHeight};
        Node* pill = Place(w.panel, "Coins", Anchor::TopLeft, {HudStyle::kMargin, -HudStyle::kMargin}, size);
        AddImage(*pill, art.Panel(size, HudStyle::kCounterBack, 60));
        AddImage(*Place(pill, "Icon", Anchor::Left, {10, 0}, {100, 100}), art.coin);
        TextStyle count;
        count.size = HudStyle::kCounterSize;
        count.alignment = Platform::TextAnchor::MiddleLeft;
        // The box is 182 units wide, so a long coin count gets smaller and does not run out of the
        // pill.
        count.shrinkToFit = true;
        w.storeCoinsText = Label(pill, "Count", "0", count, Anchor::Left, {112, 0}, {182, 110});
    }
    {
        const Vector2 size(140);
        Node* close =
            Place(w.panel, "Close Button", Anchor::TopRight, {-HudStyle::kMargin, -HudStyle::kMargin}, size);
        AddImage(*close, art.Face(size, HudStyle::kRed, true), true);
        w.closeButton = AddButton(*close);
        AddImage(*Place(close, "Icon", Anchor::Centre, {0, 4}, {84, 84}), art.close);
    }
    TextStyle title;
    title.size = 76;
    title.outline = 7;
    w.storePageText =
        Label(w.panel, "Page Title", "BUY WITH COINS", title, Anchor::Top, {0, -165}, {1000, 110});

    // The body gives up the banner's height at the bottom and the header's at the top, and the
    // column is centred in what remains.
    Node* body = Stretch(w.panel, "Body", 0, HudStyle::kBannerReserve, 0, kHeaderHeight);
    Node* column = Place(body, "Column", Anchor::Centre, {0, 0}, {kColumnWidth, kColumnHeight});

    // The pages side by side: page i's left edge at i page widths along the strip, so the strip's
    // position -i * width shows page i in the view.
    Node* view = Place(column, "Pages", Anchor::Top, {0, 0}, {kPageWidth, kPageHeight});
    AddColor(*view, HudStyle::kClear, true);
    w.scrollView = view->AddComponent<Platform::ScrollView>();
    w.scrollView->horizontal = true;
    w.scrollView->vertical = false;
    Node* content = Place(view, "Content", Anchor::Left, {0, 0}, {kPageWidth * kStorePageCount, kPageHeight});
    w.content = content->GetComponent<Platform::RectNode>();
    w.scrollView->content = w.content;
    w.pageWidth = kPageWidth;

    const std::span<const SkinOffer> offers = SkinOffers();
    for (int page = 0; page < kStorePageCount; ++page) {
        StorePageWidgets& p = w.pages[static_cast<size_t>(page)];
        p.node = Place(content, "Page " + std::to_string(page), Anchor::Left,
                       {kPageWidth * static_cast<float>(page), 0}, {kPageWidth, kPageHeight});
        // The page's total is needed before its first card is placed, because CardCentre depends
        // on it.
        const int count = static_cast<int>(std::count_if(
            offers.begin(), offers.end(), [page](const SkinOffer& o) { return o.page == page; }));
        int position = 0;
        for (const SkinOffer& offer : offers) {
            if (offer.page != page) continue;
            p.cards.push_back(BuildStoreCard(*p.node, offer, position, CardCentre(position, count), art));
            // Counts only this page's cards, so it is the position on the page and not the index
            // in the catalogue.
            ++position;
        }
    }

    for (int i = 0; i < kStorePageCount; ++i) {
        // Centres the row: four pages give -105, -35, 35 and 105.
        const float x = (static_cast<float>(i) - (kStorePageCount - 1) * 0.5f) * 70.0f;
        Node* dot = Place(column, "Dot " + std::to_string(i), Anchor::Top, {x, -kDotsTop - 6}, {36, 36});
        AddImage(*dot, art.Panel({36, 36}, {1, 1, 1, 0.5f}, 18, HudStyle::kInk, 3));
        // The lit point is 12 units larger and starts 6 higher than the plain dot, so their
        // centres match and it covers the dot when active.
        Node* lit = Place(column, "Page Point " + std::to_string(i), Anchor::Top, {x, -kDotsTop}, {48, 48});
        AddImage(*lit, art.Panel({48, 48}, HudStyle::kWhite, 24, HudStyle::kInk, 5));
        lit->SetActive(i == 0);
        w.pagePoints[static_cast<size_t>(i)] = lit;
    }

    for (int page = 0; page < kStorePageCount; ++page) {
        // The main buttons share one place, so just one of them should be active at a time.
        Node* node =
            Place(column, "Store Button " + std::to_string(page), Anchor::Top, {0, -kButtonTop}, kButtonSize);
        AddImage(*node, art.Face(kButtonSize, page == 2 ? HudStyle::kOrange : HudStyle::kGreen), true);
        w.storeButtons[static_cast<size_t>(page)] = AddButton(*node);
        // Apply has to be created before Offer, since the two faces are told apart by their child
        // index, 0 and 1.
        Node* apply = Stretch(node, "Apply");
        w.applyTexts[static_cast<size_t>(page)] = AddText(*apply, "Apply", ButtonText(76));
        Node* offer = Stretch(node, "Offer");
        OfferFace(w, page, offer, art);
        apply->SetActive(false);
        node->SetActive(page == 0);
    }

    // Hides the whole tree at once; the children keep their own active flags for when the panel is
    // shown.
    w.panel->SetActive(false);
    return w;
}

}  // namespace Game
