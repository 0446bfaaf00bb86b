// What the built-in player sees: controls by their words and pictures, where they are, the counters
// in the top corners, and nothing of what an opaque panel drawn later covers (a shade hides nothing).
#include "game/autoplay/screen_view.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/game/hud/hud_fixture.h"

namespace {

using namespace Platform;
using Game::Autoplay::ScreenView;

// Builds small canvases out of labelled buttons, counters and full-screen panels, then compares
// what ScreenView reports after a Look with what was placed. Place creates every node, and Write,
// Control and Panel add the text or pictures on top of it. The order of creation matters, since a
// later sibling is drawn over an earlier one and that decides what is covered. The view is asked
// to Look again after each change to the canvas, and its answers are read only after that.
class ScreenViewTest : public Testing::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        canvas = CreateNode("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // A node at `anchor` of `parent`, `size` reference units large.
    static Node* Place(Node* parent, const char* name, Vector2 anchor, Vector2 size) {
        // Anchors run from {0, 0} at the bottom left to {1, 1} at the top right, so {0, 1} puts a
        // node in the top left corner.
        Node* node = CreateNode(name, parent);
        auto* rect = node->AddComponent<RectNode>();
        rect->SetAnchor(anchor);
        rect->sizeDelta = size;
        return node;
    }
    static Text* Write(Node* parent, const char* words, Vector2 anchor) {
        auto* text = Place(parent, words, anchor, {300, 100})->AddComponent<Text>();
        text->SetText(words);
        return text;
    }
    static Button* Control(Node* parent, const char* words, Vector2 anchor, const char* icon = nullptr) {
        Node* node = Place(parent, "Button", anchor, {400, 160});
        node->AddComponent<Image>()->color = {0.2f, 0.6f, 0.3f, 1};
        auto* button = node->AddComponent<Button>();
        Write(node, words, {0.5f, 0.5f});
        // The icon is a child with a named sprite and no text; that name is what lets a control be
        // found by its picture.
        if (icon) {
            Sprite sprite;
            sprite.name = icon;
            Place(node, "Icon", {0, 0.5f}, {80, 80})->AddComponent<Image>()->SetSprite(sprite);
        }
        return button;
    }
    // A panel over the whole screen, `alpha` opaque.
    static Node* Panel(Node* parent, float alpha) {
        // The zero size is only a placeholder, as StretchToParent on the next line makes the panel
        // fill its parent.
        Node* panel = Place(parent, "Panel", {0.5f, 0.5f}, {0, 0});
        panel->GetComponent<RectNode>()->StretchToParent();
        panel->AddComponent<Image>()->color = {0.1f, 0.1f, 0.2f, alpha};
        return panel;
    }

    Node* canvas = nullptr;
};

TEST_F(ScreenViewTest, SeesControlsAndCountersButNothingAnOpaquePanelCovers) {
    Write(canvas, "42", {0, 1});
    Write(canvas, "LEVEL 3", {0.5f, 1});
    Write(canvas, "7", {1, 1});
    // Play comes before both the shade and the store panel, so either can lie over it, while the
    // close button is a child of the store and is drawn on top of it.
    Button* play = Control(canvas, "PLAY", {0.5f, 0.5f}, "Video");
    Node* shade = Panel(canvas, 0.6f);
    Node* store = Panel(canvas, 1);
    Button* close = Control(store, "X", {1, 1});
    // With the store inactive, only the 0.6 shade lies over the play button, and the close button
    // is hidden along with its parent.
    store->SetActive(false);

    ScreenView view;
    view.Look();
    const auto* seen = view.ControlShowing({"PLAY"});
    ASSERT_NE(seen, nullptr) << "a shade lets the controls under it show";
    EXPECT_EQ(seen->button, play);
    EXPECT_EQ(seen->rect, ScreenRect(*play));
    EXPECT_EQ(view.ControlShowing({"Video"}), seen) << "a picture names its control too";
    // True asks for the left corner and false for the right one. "LEVEL 3" at the top centre must
    // not be taken for either.
    EXPECT_EQ(view.NumberInTopCorner(true), 42);
    EXPECT_EQ(view.NumberInTopCorner(false), 7);
    EXPECT_EQ(view.ControlShowing({"X"}), nullptr);

    store->SetActive(true);
    view.Look();
    EXPECT_EQ(view.ControlShowing({"PLAY"}), nullptr);
    ASSERT_NE(view.ControlShowing({"X"}), nullptr);
    EXPECT_EQ(view.ControlShowing({"X"})->button, close);
    EXPECT_FALSE(view.NumberInTopCorner(true)) << "the counters are under the panel";
    EXPECT_FALSE(view.Shows({"LEVEL 3"}));

    store->SetActive(false);
    shade->SetActive(false);
    // A disabled button is still reported, with interactable false, so a caller has to check that
    // field before clicking.
    play->SetInteractable(false);
    view.Look();
    ASSERT_NE(view.ControlShowing({"PLAY"}), nullptr);
    EXPECT_FALSE(view.ControlShowing({"PLAY"})->interactable) << "a greyed control looks it";
}

TEST(ScreenViewNumbersTest, AWholeNumberIsReadOnlyWhenTheTextIsJustThat) {
    const struct {
        const char* words;
        // An empty optional means the words are not a number, which keeps "0", a real count of
        // zero, apart from "" or a lone "+".
        std::optional<int> number;
    } cases[] = {{"42", 42},         {"+50", 50},           {"0", 0},           {"LEVEL 3", std::nullopt},
                 {"", std::nullopt}, {"3/3", std::nullopt}, {"+", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(ScreenView::NumberIn(c.words), c.number) << c.words;
}

}  // namespace
