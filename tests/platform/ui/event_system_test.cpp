// The pointer event system: which widget gets the pointer, clicks against drags, buttons and scroll views.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "ui_fixture.h"

using namespace Platform;
using Testing::EventRecorder;

namespace {

class EventSystemTest : public Testing::UiFixture {
protected:
    // Three overlapping 200×200 squares centred at (500, 500) in drawing order a, b, c.
    void SetUp() override {
        UiFixture::SetUp();
        for (const char* name : {"a", "b", "c"}) {
            Image* image = ImageWidget(name, {500, 500}, {200, 200});
            image->GetNode().AddComponent<EventRecorder>(&events);
            squares.push_back(image);
        }
    }
    std::string TopAt(Vector2 px) {
        ui->Layout();
        Graphic* g = EventSystem::Raycast(px, ui->DrawOrder());
        return g ? g->GetNode().Name() : "none";
    }
    std::vector<std::string> events;
    std::vector<Image*> squares;
};

}  // namespace

TEST_F(EventSystemTest, TheTopmostLiveRaycastTargetGetsThePointer) {
    struct Case {
        const char* name;
        void (*change)(std::vector<Image*>&);
        const char* expected;
    };
    // clang-format off
    const Case cases[] = {
        {"last drawn wins", [](std::vector<Image*>&) {}, "c"},
        {"non-raycast graphics let it through", [](std::vector<Image*>& s) { s[2]->raycastTarget = false; }, "b"},
        {"inactive nodes are skipped", [](std::vector<Image*>& s) { s[1]->GetNode().SetActive(false); }, "a"},
        {"disabled graphics are skipped", [](std::vector<Image*>& s) { s[0]->SetEnabled(false); }, "none"},
    };
    // clang-format on
    for (const Case& c : cases) {  // each case adds to the previous ones
        c.change(squares);
        EXPECT_EQ(TopAt({500, 500}), c.expected) << c.name;
    }
    EXPECT_EQ(TopAt({1000, 1000}), "none");

    // A child is drawn after its parent, and a later canvas sorts on top of an earlier one.
    Image* child = ImageWidget("child", {100, 100}, {50, 50}, &squares[0]->GetNode());
    squares[0]->SetEnabled(true);
    EXPECT_EQ(TopAt({400 + 100, 400 + 100}), "child");
    auto* overlay = CreateNode("Overlay")->AddComponent<Canvas>();
    ImageWidget("popup", {500, 500}, {100, 100}, &overlay->GetNode());
    overlay->sortingOrder = 1;
    canvas->sortingOrder = 0;
    EXPECT_EQ(TopAt({500, 500}), "popup");
    overlay->sortingOrder = -1;
    EXPECT_EQ(TopAt({500, 500}), "child");
    (void)child;
}

TEST_F(EventSystemTest, ACircleIsHitInsideItsEllipseOnly) {
    squares[2]->SetShape(ImageShape::Circle);
    EXPECT_EQ(TopAt({500, 500}), "c");
    EXPECT_EQ(TopAt({595, 500}), "c");
    EXPECT_EQ(TopAt({590, 590}), "b");  // the square's corner, outside the circle
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameWidgetWithoutADrag) {
    squares[0]->GetNode().SetActive(false);
    squares[1]->GetNode().SetActive(false);
    Node& c = squares[2]->GetNode();
    struct Case {
        const char* name;
        std::vector<Vector2> moves;
        Vector2 release;
        std::vector<std::string> expected;
    };
    // clang-format off
    const Case cases[] = {
        {"tap", {}, {500, 500}, {"c:down", "c:up", "c:click"}},
        {"small wobble under the threshold", {{505, 505}}, {503, 498}, {"c:down", "c:up", "c:click"}},
        {"a swipe within one frame still drags", {}, {900, 900}, {"c:down", "c:begin", "c:up", "c:end"}},
        {"dragged away and back", {{530, 500}, {500, 500}}, {500, 500},
         {"c:down", "c:begin", "c:drag", "c:up", "c:end"}},
        {"exactly the threshold starts a drag", {{510, 500}}, {510, 500}, {"c:down", "c:begin", "c:up", "c:end"}},
    };
    // clang-format on
    for (const Case& k : cases) {
        events.clear();
        Press({500, 500});
        for (Vector2 m : k.moves) Move(m);
        Release(k.release);
        Tick();
        EXPECT_EQ(events, k.expected) << k.name;
    }
    EXPECT_EQ(ui->Events().PressedNode(), nullptr);
    (void)c;
}

TEST_F(EventSystemTest, DragsBeginAtTheThresholdAndReportWhereThePointerWas) {
    squares[0]->GetNode().SetActive(false);
    squares[1]->GetNode().SetActive(false);
    ui->Events().dragThreshold = 20;
    Press({500, 500});
    Move({515, 500});
    EXPECT_EQ(ui->Events().DraggedNode(), nullptr);
    Move({525, 500});
    EXPECT_EQ(ui->Events().DraggedNode(), &squares[2]->GetNode());
    EXPECT_EQ(squares[2]->GetNode().GetComponent<EventRecorder>()->beginAt, Vector2(525, 500));
    Move({800, 800});  // a drag goes on off the widget
    Release({800, 800});
    EXPECT_EQ(events, (std::vector<std::string>{"c:down", "c:begin", "c:drag", "c:up", "c:end"}));
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhenInteractableAndShowTheirState) {
    for (Image* s : squares) s->GetNode().SetActive(false);
    Image* image = ImageWidget("button", {200, 200}, {100, 100});
    auto* button = image->GetNode().AddComponent<Button>();
    button->colors.pressed = {0.5f, 0.5f, 0.5f, 1};
    button->colors.disabled = {1, 1, 1, 0.25f};
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });

    Press({200, 200});
    EXPECT_EQ(button->CurrentState(), Button::State::Pressed);
    EXPECT_EQ(image->DrawColor(), Color(0.5f, 0.5f, 0.5f, 1));
    Release({200, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->CurrentState(), Button::State::Highlighted);  // the pointer is still over it
    Script().InjectMove({900, 900}, PointerSource::Mouse);
    Tick();
    EXPECT_EQ(button->CurrentState(), Button::State::Normal);

    // Released off the button: no click.
    Press({200, 200});
    Release({400, 400});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    EXPECT_EQ(image->DrawColor(), Color(1, 1, 1, 0.25f));
    Press({200, 200});
    EXPECT_EQ(button->CurrentState(), Button::State::Disabled);
    Release({200, 200});
    EXPECT_EQ(clicks, 1);

    // A button that goes away during the press gets no click.
    button->SetInteractable(true);
    Press({200, 200});
    image->GetNode().SetActive(false);
    Release({200, 200});
    EXPECT_EQ(clicks, 1);
}

namespace {
// Destroys its own node when the pointer is lifted over it.
class GoneOnUp : public Component, public IPointerUpHandler {
public:
    void OnPointerUp(const PointerEventData&) override { Destroy(&GetNode()); }
};
}  // namespace

TEST_F(EventSystemTest, AWidgetDestroyedByItsPointerUpGetsNoClick) {
    squares[0]->GetNode().SetActive(false);
    squares[1]->GetNode().SetActive(false);
    squares[2]->GetNode().AddComponent<GoneOnUp>();
    Press({500, 500});
    Release({500, 500});
    EXPECT_EQ(events, (std::vector<std::string>{"c:down", "c:up"}));
}

namespace {
// On a click, removes the next component of its node at once.
class RemovesItsNeighbour : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventData&) override {
        const auto& all = GetNode().Components();
        for (size_t i = 0; i + 1 < all.size(); ++i)
            if (all[i].get() == this) {
                DestroyImmediate(all[i + 1].get());
                return;
            }
    }
};
}  // namespace

TEST_F(EventSystemTest, AHandlerThatRemovesAnotherHandlerAtOnceLeavesItOutOfTheEvent) {
    squares[0]->GetNode().SetActive(false);
    squares[1]->GetNode().SetActive(false);
    Node& c = squares[2]->GetNode();
    DestroyImmediate(c.GetComponent<EventRecorder>());
    c.AddComponent<RemovesItsNeighbour>();
    c.AddComponent<EventRecorder>(&events);
    Press({500, 500});
    Release({500, 500});
    EXPECT_EQ(events, (std::vector<std::string>{"c:down", "c:up"}));
}

TEST_F(EventSystemTest, AScrollViewsContentFollowsAHorizontalDragAndItsNodeHearsTheEvents) {
    for (Image* s : squares) s->GetNode().SetActive(false);
    input->SetScreenSize({540, 960});  // scale 0.5: one pixel is two reference units
    Image* viewport = ImageWidget("view", {540, 960}, {1080, 1000});
    viewport->color = {0, 0, 0, 0};
    Node& viewNode = viewport->GetNode();
    Node* content = Widget("content", {0, 0}, {4 * 1080, 1000}, &viewNode);
    content->GetComponent<RectNode>()->SetAnchor({0, 0.5f});
    auto* scroll = viewNode.AddComponent<ScrollView>();
    scroll->content = content->GetComponent<RectNode>();
    viewNode.AddComponent<EventRecorder>(&events);  // a page swiper would sit here
    // A button on the first page: pressing it and swiping moves the pages, not the button.
    auto* pageButton = ImageWidget("buy", {540, 500}, {300, 150}, content)->GetNode().AddComponent<Button>();
    int clicks = 0;
    pageButton->onClick.Subscribe([&] { ++clicks; });
    Vector2 lastValue(0.0f);
    scroll->onValueChanged.Subscribe([&](Vector2 v) { lastValue = v; });

    Press({270, 480});  // on the button
    EXPECT_EQ(pageButton->CurrentState(), Button::State::Pressed);
    Move({250, 480});
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_NE(pageButton->CurrentState(), Button::State::Pressed);  // let go as the view began to move
    EXPECT_FLOAT_EQ(content->GetComponent<RectNode>()->anchoredPosition.x, 0);
    Move({200, 510});
    EXPECT_FLOAT_EQ(content->GetComponent<RectNode>()->anchoredPosition.x, -100);  // 50 px = 100 units
    EXPECT_FLOAT_EQ(content->GetComponent<RectNode>()->anchoredPosition.y, 0);     // horizontal only
    Release({150, 510});
    EXPECT_FLOAT_EQ(content->GetComponent<RectNode>()->anchoredPosition.x, -200);
    EXPECT_EQ(lastValue, Vector2(-200, 0));
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_EQ(clicks, 0);
    // The release frame's movement is a last drag step.
    EXPECT_EQ(events, (std::vector<std::string>{"view:begin", "view:drag", "view:drag", "view:end"}));

    // Pressing the view itself: its node gets down and up around the drag, and the content follows
    // from where the drag began (the threshold's pixels are not part of it).
    events.clear();
    Press({270, 300});
    Move({285, 300});
    Move({305, 300});
    Release({305, 300});
    EXPECT_EQ(events,
              (std::vector<std::string>{"view:down", "view:begin", "view:drag", "view:up", "view:end"}));
    EXPECT_FLOAT_EQ(content->GetComponent<RectNode>()->anchoredPosition.x, -200 + 2 * 20);
}
