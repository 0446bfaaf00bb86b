// A store card, back to front: background, preview, the locked shade (with the page's condition on
// it), the price or the days' progress, then the applied and selected frames over everything.
#include "game/store/store_card.h"

#include <string>

#include "game/art/hud_art.h"
#include "game/art/hud_place.h"

namespace Game {

using namespace HudPlace;
using Platform::Node;
using Platform::Vector2;

namespace {
// Turns one SkinOffer into a tree of nodes and returns a StoreCardWidgets with the offer's numbers
// and the parts whose look changes later. The offer's page number picks the extra parts, so the
// price tag is set on page 0 alone and the days text and bar on page 3 alone. Nodes are created in
// drawing order, so moving a block changes what covers what.
constexpr float kRadius = 36;
// Light enough that a locked skin is still recognised.
constexpr Platform::Color kShadeColor{0.04f, 0.06f, 0.18f, 0.38f};
constexpr Platform::Color kTagColor{0.06f, 0.10f, 0.28f, 0.88f};
constexpr Platform::Color kSelected{0.16f, 0.55f, 1.0f, 1};
constexpr Platform::Color kApplied{0.22f, 0.84f, 0.30f, 1};
constexpr Vector2 kTagSize{230, 84};

// A dark tag at the card's foot with an icon and a short text.
Platform::Text* Tag(Node* parent, const char* name, const Platform::Sprite& icon, const std::string& text,
                    HudArt& art, Node** tagNode = nullptr) {
    Node* tag = Place(parent, name, Anchor::Bottom, {0, 16}, kTagSize);
    // Half the tag's height, 42, as the radius gives fully round ends.
    AddImage(*tag, art.Panel(kTagSize, kTagColor, kTagSize.y * 0.5f));
    AddImage(*Place(tag, "Icon", Anchor::Left, {10, 0}, {66, 66}), icon);
    TextStyle style;
    style.size = 48;
    style.outline = 4;
    style.alignment = Platform::TextAnchor::MiddleLeft;
    if (tagNode) *tagNode = tag;
    return Label(tag, "Text", text, style, Anchor::Left, {84, 0}, {138, 80});
}
}  // namespace

StoreCardWidgets BuildStoreCard(Node& page, const SkinOffer& offer, int position, Vector2 centre,
                                HudArt& art) {
    StoreCardWidgets w;
    w.page = offer.page;
    w.position = position;
    w.skinIndex = offer.skinIndex;
    w.price = offer.price;
    w.needDay = offer.needDay;
    const std::span<const SkinLook> looks = SkinLooks();
    // The remainder wraps an index past the table: with 10 looks, index 12 draws look 2 while
    // w.skinIndex keeps 12. The table must hold at least one look, or this divides by zero.
    const SkinLook& look = looks[static_cast<size_t>(offer.skinIndex) % looks.size()];

    w.node = Place(&page, look.name, Anchor::Centre, centre, kStoreCardSize);
    AddImage(*w.node, art.CardBack(kStoreCardSize, offer.page), true);
    w.selectButton = AddButton(*w.node);
    w.preview =
        AddImage(*Place(w.node, "Preview", Anchor::Top, {0, -10}, {272, 272}), art.SkinPreview(look, 256));

    // Left active, which is the locked start. The lock and the cost or dice are its children, so
    // hiding this one node takes them away too.
    w.darkBackground = Stretch(w.node, "Locked");
    AddImage(*w.darkBackground, art.Panel(kStoreCardSize, kShadeColor, kRadius));
    AddImage(*Place(w.darkBackground, "Lock", Anchor::TopLeft, {10, -10}, {78, 78}), art.lock);
    // The x3 is fixed text and has to change together with Store::kKeysToUnlock.
    if (offer.page == 1) Tag(w.darkBackground, "Cost", art.key, "x3", art);
    if (offer.page == 2)
        AddImage(*Place(w.darkBackground, "Chance", Anchor::Bottom, {0, 22}, {84, 84}), art.dice);

    // This tag hangs on the card, not on the shade, so it outlives the shade and needs its own
    // handle to be hidden.
    if (offer.page == 0)
        w.priceText = Tag(w.node, "Price Tag", art.coin, std::to_string(offer.price), art, &w.priceTag);
    if (offer.page == 3) {
        TextStyle days;
        days.size = HudStyle::kSmallSize;
        days.outline = 5;
        w.needDayText = Label(w.node, "Need Days", std::to_string(offer.needDay) + " DAYS", days,
                              Anchor::Bottom, {0, 58}, {270, 56});
        const Vector2 bar{240, 30};
        Node* track = Place(w.node, "Progress", Anchor::Bottom, {0, 24}, bar);
        AddImage(*track, art.Panel(bar, kTagColor, 15, HudStyle::kInk, 3));
        // An inset of 4 on each side leaves 232 by 22 of the 240 by 30 track, and 11 is half of
        // that height.
        w.fillAmount = AddImage(*Stretch(track, "Fill", 4, 4, 4, 4),
                                art.Panel(bar - Vector2(8), {0.36f, 0.90f, 0.34f, 1}, 11));
        w.fillAmount->fillMethod = Platform::FillMethod::Horizontal;
        w.fillAmount->fillOrigin = Platform::FillOrigin::Left;
        w.fillAmount->SetFillAmount(0);
    }

    w.greenFrame = Stretch(w.node, "Applied");
    AddImage(*w.greenFrame, art.Frame(kStoreCardSize, kApplied, kRadius, 12));
    Node* badge = Place(w.greenFrame, "Check", Anchor::TopRight, {-6, -6}, {80, 80});
    AddImage(*badge, art.Panel({80, 80}, kApplied, 40, HudStyle::kInk, 5));
    AddImage(*Place(badge, "Tick", Anchor::Centre, {0, 0}, {62, 62}), art.check);
    w.greenFrame->SetActive(false);

    // The frame is 328 by 428, 14 units beyond the card on each side, and its radius grows by the
    // same 14 to 50, so the corners stay parallel.
    const Vector2 outer = kStoreCardSize + Vector2(28);
    w.blueFrame = Place(w.node, "Selected", Anchor::Centre, {0, 0}, outer);
    AddImage(*w.blueFrame, art.Frame(outer, kSelected, kRadius + 14, 14));
    w.blueFrame->SetActive(false);
    return w;
}

}  // namespace Game
