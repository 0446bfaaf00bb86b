// The two calls to play: the pulsing "TAP TO START" over a control as large as the screen, and the
// aiming hint. Both keep off the field: the call hangs under the top band, over the scenery behind
// the bots, and the hint sits low, under the field, where it hides no fighter.
#include "game/art/hud_art.h"
#include "game/art/hud_place.h"
#include "game/art/pulse.h"
#include "game/hud/hud_layout.h"

namespace Game {

using namespace HudPlace;
using Platform::Node;
using Platform::Vector2;

StartPanelWidgets BuildStartPanel(Node& canvas, HudArt& art) {
    StartPanelWidgets w;
    w.panel = Stretch(&canvas, "Start Panel");
    Node* area = StretchPastSafeArea(w.panel, "Tap Area");
    AddColor(*area, HudStyle::kClear, true);
    w.startButton = AddButton(*area);

    TextStyle call;
    call.size = 110;
    call.outline = 8;
    Node* text = Place(w.panel, "Tap To Start", Anchor::Top, {0, -HudStyle::kTopBand}, {1000, 170});
    w.tapText = AddText(*text, "TAP TO START", call);
    text->AddComponent<Pulse>();
    Node* hand = Place(w.panel, "Hand", Anchor::Top, {440, -HudStyle::kTopBand - 125}, {150, 150});
    AddImage(*hand, art.hand);
    auto* tap = hand->AddComponent<Pulse>();
    tap->amplitude = 0.12f;
    w.panel->SetActive(false);
    return w;
}

TutorialPanelWidgets BuildTutorialPanel(Node& canvas, HudArt& art) {
    TutorialPanelWidgets w;
    w.panel = Stretch(&canvas, "Tutorial Panel");
    const Vector2 size{1040, 150};
    Node* pill = Place(w.panel, "Hint", Anchor::Bottom, {0, HudStyle::kBannerReserve + 20}, size);
    AddImage(*pill, art.Panel(size, HudStyle::kCounterBack, 75));
    Node* hand = Place(pill, "Hand", Anchor::Left, {20, 4}, {124, 124});
    w.handIcon = AddImage(*hand, art.hand);
    hand->AddComponent<Pulse>()->amplitude = 0.1f;
    TextStyle hint;
    hint.size = HudStyle::kHintSize;
    w.hintText =
        Label(pill, "Text", "Hold to aim, release to throw", hint, Anchor::Left, {150, 0}, {870, 130});
    w.panel->SetActive(false);
    return w;
}

}  // namespace Game
