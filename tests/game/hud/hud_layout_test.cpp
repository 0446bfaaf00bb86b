// The HUD's layout at each supported aspect, panel by panel: every control inside the safe area, big
// enough for a thumb, clear of the banner strip and of every other control on screen with it; every
// picture on screen; every text (at its longest) inside its box.
#include "game/hud/hud_layout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/art/hud_style.h"
#include "hud_fixture.h"
#include "hud_states.h"
#include "platform/engine/node.h"
#include "platform/render/font/font.h"
#include "platform/ui/graphic.h"

using namespace Platform;
using namespace Game;
using namespace Testing;

namespace {

// Builds the HUD once, then checks it for every pairing of a row of kAspects with a state from
// States(), comparing rectangles in screen pixels. Each round hides all panels, shows one state,
// lays out, and walks the tree twice: first the buttons, for reach, size and mutual overlap, then
// the graphics, for visibility and text fit. The screen is set before the safe area and the scale
// factor are read from the canvas, since both are taken afresh for each state. Inside and Overlap
// each forgive half a pixel, so rounding alone fails nothing.
struct Aspect {
    const char* name;
    Vector2 screen;
    UiInsets safeArea;
};
const Aspect kAspects[] = {
    {"9:16", {1080, 1920}, {}},
    {"9:19.5 with a notch", {1080, 2340}, {0, 63, 0, 132}},
    {"3:4", {1536, 2048}, {}},
};

// Each edge may stick out by up to slack: with 0.5, an inner left edge at -0.4 passes against an
// outer one at 0, and -0.6 fails. The order of arguments matters, and the test uses both: with the
// screen as inner, the call asks whether a rectangle covers the screen.
bool Inside(const UiRect& inner, const UiRect& outer, float slack = 0.5f) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.Max().x <= outer.Max().x + slack && inner.Max().y <= outer.Max().y + slack;
}
bool Overlap(const UiRect& a, const UiRect& b) {
    // Here the slack forgives contact: if a ends at x = 100 and b begins at 99.5, 99.5 < 99.5 is
    // false and they count as neighbours; b beginning at 99 overlaps, provided the y ranges cross
    // too.
    const float slack = 0.5f;
    return a.min.x < b.Max().x - slack && b.min.x < a.Max().x - slack && a.min.y < b.Max().y - slack &&
           b.min.y < a.Max().y - slack;
}
UiRect Intersect(const UiRect& a, const UiRect& b) {
    const Vector2 lo = glm::max(a.min, b.min), hi = glm::min(a.Max(), b.Max());
    // Rectangles that do not meet would get a negative size. Spans 0..10 and 15..20 give lo 15 and
    // hi 10, and the -5 becomes 0, an empty rectangle.
    return {lo, glm::max(hi - lo, Vector2(0.0f))};
}
std::string Describe(const UiRect& r) {
    char text[64];
    std::snprintf(text, sizeof(text), "(%.0f,%.0f %.0fx%.0f)", static_cast<double>(r.min.x),
                  static_cast<double>(r.min.y), static_cast<double>(r.size.x), static_cast<double>(r.size.y));
    return text;
}
std::string PathOf(const Node& node) {
    // The recursion ends at a node whose parent is the root, so the root's own name stays out of
    // messages: Button in Panel in Canvas under the root reads "Canvas/Panel/Button".
    return node.Parent() && node.Parent()->Parent() ? PathOf(*node.Parent()) + "/" + node.Name()
                                                    : node.Name();
}

// Appends to out without clearing it, parents before their children. The cast accepts derived
// types, so a search for Graphic brings the texts along too. The pointers are borrowed and hold
// only while the nodes live.
template <class T>
void Collect(Node& node, std::vector<T*>& out) {
    // An inactive node ends the walk for its whole subtree, which is what limits a round to the
    // state being shown.
    if (!node.ActiveInHierarchy()) return;
    for (const auto& c : node.Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->Enabled()) out.push_back(t);
    for (Node* child : node.Children()) Collect(*child, out);
}

class HudLayoutTest : public Testing::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        hud = BuildHud();
        // Done once for all rounds: switching panels leaves texts alone, except for the store's
        // page title, which its states rewrite.
        FillLongestTexts(hud);
    }
    HudWidgets hud;
};

TEST_F(HudLayoutTest, EveryPanelFitsEveryAspect) {
    const UiTextMeasurer& measurer = DefaultTextMeasurer();
    for (const Aspect& aspect : kAspects) {
        SetScreen(aspect.screen, aspect.safeArea);
        const UiRect screen{{0, 0}, aspect.screen};
        for (const Shown& state : States()) {
            // Showing a state does not switch off the other panels, so what the last round left
            // open has to go first.
            HideAll(hud);
            state.show(hud);
            // The layout made by SetScreen predates this state's panels, so rectangles read
            // without a second one could be stale.
            ui->Layout();
            SCOPED_TRACE(std::string(aspect.name) + ", " + state.name);
            const UiRect safe = hud.canvas->SafeRect();
            // Pixels per canvas unit. Style sizes are multiplied by it before they meet screen
            // rectangles: at a factor of 1.5, a minimum of 100 units would ask for 150 pixels.
            const float unit = hud.canvas->ScaleFactor();
            // The pages' view is wider than narrow screens (so the next page is off screen): what shows of
            // it is its part inside the safe area.
            const UiRect view = Intersect(ScreenRect(*hud.storePanel.scrollView), safe);
            // Kept so that the graphics pass can skip it: it spans the full page view, which may
            // reach past the safe area, and would fail there.
            const Graphic* viewCatcher = hud.storePanel.scrollView->GetNode().GetComponent<Graphic>();
            const bool inStore = hud.storePanel.panel->ActiveSelf();
            auto inScroll = [&](const Node& n) { return n.IsChildOf(hud.storePanel.content->GetNode()); };

            // What the player can touch: everything but the store is covered by the store when it is open.
            std::vector<Button*> all;
            Collect(hud.canvas->GetNode(), all);
            std::vector<std::pair<Button*, UiRect>> controls;
            for (Button* b : all) {
                if (inStore && !b->GetNode().IsChildOf(*hud.storePanel.panel)) continue;
                const UiRect r = ScreenRect(*b);
                // Judged the other way round from the rest, and kept out of the list: a button as
                // large as the screen would overlap every other control.
                if (b == hud.startPanel.startButton) {
                    EXPECT_TRUE(Inside(screen, r)) << "the tap area must cover the screen";
                    continue;
                }
                if (inScroll(b->GetNode())) {
                    // The order of the two checks tells a neighbouring page from a badly placed
                    // one: a button wholly outside is dropped, while one across the edge overlaps
                    // the view and then fails Inside.
                    if (!Overlap(r, view)) continue;  // another page, outside the view
                    EXPECT_TRUE(Inside(r, view)) << PathOf(b->GetNode()) << " is cut by the page view";
                }
                controls.emplace_back(b, r);
            }
            // Without this, a state that collected no buttons would pass with nothing checked. As
            // an ASSERT it ends the whole test, so later states and aspects are not tried.
            ASSERT_GE(controls.size(), 2u);
            for (size_t i = 0; i < controls.size(); ++i) {
                const auto& [button, r] = controls[i];
                const std::string name = PathOf(button->GetNode()) + " " + Describe(r);
                EXPECT_TRUE(Inside(r, safe)) << name << " leaves the safe area " << Describe(safe);
                EXPECT_GE(r.size.x, HudStyle::kMinControl * unit - 0.5f) << name << " is too narrow";
                EXPECT_GE(r.size.y, HudStyle::kMinControl * unit - 0.5f) << name << " is too low";
                EXPECT_GE(r.min.y, safe.min.y + HudStyle::kBannerReserve * unit - 0.5f)
                    << name << " reaches into the banner strip";
                // Starting after i compares each pair once: three controls give 0-1, 0-2 and 1-2.
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(Overlap(r, controls[j].second))
                        << name << " overlaps " << PathOf(controls[j].first->GetNode()) << " "
                        << Describe(controls[j].second);
            }

            // What the player sees: backdrops cover the whole screen; everything else stays in the safe
            // area (and, on the store's strip, in the page view or off it entirely).
            std::vector<Graphic*> graphics;
            Collect(hud.canvas->GetNode(), graphics);
            for (Graphic* g : graphics) {
                if (inStore && !g->GetNode().IsChildOf(*hud.storePanel.panel)) continue;
                if (g == viewCatcher) continue;
                const UiRect r = ScreenRect(*g);
                // A backdrop is recognised by size alone: whatever covers the screen is excused
                // from the checks that follow.
                if (Inside(screen, r)) continue;
                if (inScroll(g->GetNode())) {
                    if (!Overlap(r, view)) continue;
                    EXPECT_TRUE(Inside(r, view)) << PathOf(g->GetNode()) << " is cut by the page view";
                    continue;
                }
                EXPECT_TRUE(Inside(r, safe))
                    << PathOf(g->GetNode()) << " " << Describe(r) << " leaves the safe area";
                if (auto* text = dynamic_cast<Text*>(g)) {
                    // The measurer is given pixels, so the font size is scaled first, by the
                    // smaller axis: size 40 at 2 by 1.5 pixels per unit is measured at 60.
                    const float pixels = text->FontSize() * std::min(text->Rect().PixelsPerUnit().x,
                                                                     text->Rect().PixelsPerUnit().y);
                    const Vector2 measured = measurer.Measure(text->GetText(), pixels);
                    EXPECT_LE(measured.x, r.size.x + 1)
                        << "\"" << text->GetText() << "\" is wider than its box";
                    EXPECT_LE(measured.y, r.size.y + 1)
                        << "\"" << text->GetText() << "\" is taller than its box";
                }
            }
        }
    }
}

}  // namespace
