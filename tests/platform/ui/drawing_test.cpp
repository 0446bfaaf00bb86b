// What a canvas submits for drawing: hierarchy order, fills, text placement and state colours.
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

using namespace Platform;

namespace {

// Records the draw commands a canvas submits, so the tests can check rectangles, UVs, colours and
// text placement without painting. The fixture hands ui a recording sink and a measurer with
// predictable sizes; a test then sets up widgets, calls Tick and reads what arrived. Commands pile
// up from frame to frame, so a test that looks at a single frame clears them first. The strings
// are copied into a separate list, which gains one entry per command.
struct RecordingSink : UiDrawSink {
    void Submit(const UiDrawCommand& c) override {
        commands.push_back(c);
        texts.emplace_back(c.text);
    }
    std::vector<UiDrawCommand> commands;
    std::vector<std::string> texts;
};

// Every character is half the font size wide and a line is the font size high.
struct FixedWidthMeasurer : UiTextMeasurer {
    Vector2 Measure(std::string_view text, float fontSize) const override {
        ++calls;
        return {0.5f * fontSize * static_cast<float>(text.size()), fontSize};
    }
    // Mutable because Measure is const; the count shows whether a frame measured again or reused
    // the earlier size.
    mutable int calls = 0;
};

class DrawingTest : public Testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ui->SetDrawSink(&sink);
        ui->SetTextMeasurer(&measurer);
    }
    RecordingSink sink;
    FixedWidthMeasurer measurer;
};

}  // namespace

TEST_F(DrawingTest, WidgetsAreDrawnInHierarchyOrderAndInactiveOnesAreNot) {
    Image* back = ImageWidget("back", {540, 960}, {1080, 1920});
    Image* panel = ImageWidget("panel", {540, 960}, {500, 500});
    ImageWidget("icon", {100, 100}, {50, 50}, &panel->GetNode())->color = {1, 0, 0, 1};
    Image* hidden = ImageWidget("hidden", {540, 960}, {10, 10});
    ImageWidget("hidden child", {5, 5}, {5, 5}, &hidden->GetNode());
    hidden->GetNode().SetActive(false);
    Image* front = ImageWidget("front", {540, 960}, {100, 100});
    // Only the component is disabled here, while hidden above has its whole node inactive, which
    // also silences its child. Both ways must keep a widget out, leaving back, panel and icon.
    front->SetEnabled(false);
    Tick();
    ASSERT_EQ(sink.commands.size(), 3u);
    EXPECT_EQ(sink.commands[0].rect, back->Rect().ScreenRect());
    EXPECT_EQ(sink.commands[1].rect, panel->Rect().ScreenRect());
    EXPECT_EQ(sink.commands[2].color, Color(1, 0, 0, 1));
    // The panel's corner is at (290, 710). The icon's centre lies (100, 100) from it and half its
    // size is 25, so its corner is (365, 785).
    EXPECT_EQ(sink.commands[2].rect.min, Vector2(540 - 250 + 100 - 25, 960 - 250 + 100 - 25));
}

TEST_F(DrawingTest, FillAmountCutsLinearFillsAndHandsRadialOnesToThePainter) {
    Image* bar = ImageWidget("bar", {500, 500}, {400, 100});
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        UiRect rect;
        UiRect uv;
        bool radial;
    };
    // clang-format off
    const Case cases[] = {
        {FillMethod::None, FillOrigin::Left, 0.25f, {{300, 450}, {400, 100}}, {{0, 0}, {1, 1}}, false},
        {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {{300, 450}, {100, 100}}, {{0, 0}, {0.25f, 1}}, false},
        {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {{600, 450}, {100, 100}}, {{0.75f, 0}, {0.25f, 1}}, false},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {{300, 450}, {400, 50}}, {{0, 0}, {1, 0.5f}}, false},
        {FillMethod::Vertical, FillOrigin::Top, 0.5f, {{300, 500}, {400, 50}}, {{0, 0.5f}, {1, 0.5f}}, false},
        {FillMethod::Radial, FillOrigin::Top, 0.3f, {{300, 450}, {400, 100}}, {{0, 0}, {1, 1}}, true},
        {FillMethod::Horizontal, FillOrigin::Left, 2.0f, {{300, 450}, {400, 100}}, {{0, 0}, {1, 1}}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->SetFillAmount(c.amount);
        sink.commands.clear();
        Tick();
        ASSERT_EQ(sink.commands.size(), 1u);
        const UiDrawCommand& d = sink.commands[0];
        SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << int(c.origin));
        // Rectangle and UV are cut together, so the picture is cropped and not squeezed. Filling
        // 0.25 from the right keeps 100 of 400 units, starting at x = 300 + 300 = 600 and u =
        // 0.75. An amount of 2 draws the same as a full bar.
        EXPECT_EQ(d.rect, c.rect);
        EXPECT_EQ(d.uv, c.uv);
        EXPECT_EQ(d.radial, c.radial);
        // For a radial fill the rectangle stays whole, so the amount has to travel with the
        // command.
        if (c.radial) {
            EXPECT_FLOAT_EQ(d.fillAmount, 0.3f);
        }
    }
    bar->SetFillAmount(0);
    sink.commands.clear();
    Tick();
    EXPECT_TRUE(sink.commands.empty());  // an empty fill draws nothing
}

TEST_F(DrawingTest, TextsArePlacedByAlignmentAtTheCanvasScaleAndMeasuredOnlyWhenChanged) {
    input->SetScreenSize({540, 960});  // scale 0.5
    Text* text = Widget("label", {500, 500}, {400, 200})->AddComponent<Text>();
    text->SetText("LEVEL 7");
    text->SetFontSize(40);
    text->outlineWidth = 4;
    // On screen the box is 200×100 at (150, 200); the text is 7 × 10 = 70 wide and 20 high.
    struct Case {
        TextAnchor anchor;
        Vector2 origin;
    };
    // clang-format off
    const Case cases[] = {
        {TextAnchor::UpperLeft, {150, 280}},   {TextAnchor::MiddleCenter, {215, 240}},
        {TextAnchor::LowerRight, {280, 200}},  {TextAnchor::UpperCenter, {215, 280}},
    };
    // clang-format on
    for (const Case& c : cases) {
        text->alignment = c.anchor;
        sink.commands.clear();
        Tick();
        ASSERT_EQ(sink.commands.size(), 1u);
        const UiDrawCommand& d = sink.commands[0];
        EXPECT_EQ(d.kind, UiDrawCommand::Kind::Text);
        // texts is not cleared along with commands, so this frame's string is the last entry and
        // not the first.
        EXPECT_EQ(sink.texts[sink.texts.size() - 1], "LEVEL 7");
        EXPECT_FLOAT_EQ(d.fontSize, 20);
        EXPECT_FLOAT_EQ(d.outlineWidth, 2);
        EXPECT_EQ(d.textSize, Vector2(70, 20));
        // The origin is the text's lower-left corner. Centred, that is x = 150 + (200 - 70) / 2 =
        // 215 and y = 200 + (100 - 20) / 2 = 240.
        EXPECT_EQ(d.textOrigin, c.origin) << int(c.anchor);
    }
    // Four frames with four alignments needed one measurement, as moving a text does not change
    // its size.
    EXPECT_EQ(measurer.calls, 1);
    text->SetText("LEVEL 8");
    Tick();
    // The new string is just as long, so it is the change of text that triggers measuring, not a
    // different size.
    EXPECT_EQ(measurer.calls, 2);
    EXPECT_EQ(sink.texts.back(), "LEVEL 8");
    EXPECT_FALSE(text->raycastTarget);  // texts let the pointer through unless asked
}

TEST_F(DrawingTest, ATextAskedToFitIsDrawnSmallerOnlyWhenItOutgrowsItsWidth) {
    input->SetScreenSize({540, 960});  // scale 0.5: the box is 100 pixels wide on screen
    Text* text = Widget("count", {500, 500}, {200, 100})->AddComponent<Text>();
    text->SetFontSize(40);  // 20 pixels: a character is 10 wide
    text->outlineWidth = 4;
    text->alignment = TextAnchor::MiddleLeft;
    struct Case {
        const char* text;
        bool fit;
        float fontSize;
        float width;
    };
    const Case cases[] = {
        {"12345", true, 20, 50},                   // fits: drawn as asked
        {"1234567890", true, 20, 100},             // just fits
        {"12345678901234567890", true, 10, 100},   // twice too wide: half the size
        {"12345678901234567890", false, 20, 200},  // not asked to fit: runs over its box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text->SetText(c.text);
        text->shrinkToFit = c.fit;
        text->SetFontSize(40);  // measured afresh
        sink.commands.clear();
        Tick();
        ASSERT_EQ(sink.commands.size(), 1u);
        const UiDrawCommand& d = sink.commands[0];
        EXPECT_FLOAT_EQ(d.fontSize, c.fontSize);
        EXPECT_FLOAT_EQ(d.textSize.x, c.width);
        EXPECT_FLOAT_EQ(d.outlineWidth, 2 * c.fontSize / 20);
        EXPECT_FLOAT_EQ(d.textOrigin.x, d.rect.min.x);
        EXPECT_FLOAT_EQ(d.textOrigin.y, d.rect.min.y + (d.rect.size.y - d.textSize.y) / 2);
    }
}

TEST_F(DrawingTest, AButtonsStateColourTintsItsImage) {
    Image* image = ImageWidget("button", {200, 200}, {100, 100});
    image->color = {1, 0.5f, 0, 1};
    auto* button = image->GetNode().AddComponent<Button>();
    button->colors.disabled = {0.5f, 0.5f, 0.5f, 0.5f};
    button->SetInteractable(false);
    Tick();
    ASSERT_EQ(sink.commands.size(), 1u);
    // The state colour multiplies the image's colour channel by channel, alpha included: green is
    // 0.5 × 0.5 = 0.25.
    EXPECT_EQ(sink.commands[0].color, Color(0.5f, 0.25f, 0, 0.5f));
}
