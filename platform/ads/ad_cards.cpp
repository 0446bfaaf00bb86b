// The ad cards' widgets: a yellow test-ad band and "AD" badge on every card, a made-up advertiser's
// picture with a few moving shapes, the close control and the call to action.
#include "platform/ads/ad_cards.h"

#include <cmath>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"

namespace Platform {
namespace {

// Builds the widgets of three test adverts, a banner, an interstitial and a rewarded video, on one
// canvas above the game, and returns pointers to the parts that move or change.
// BuildAdScreenWidgets is the entry point, and the small helpers make the shapes, labels and
// buttons the adverts share. Each advert starts hidden, and no timer, click handling or reward is
// kept here. AdSpritePosition holds the motion as a pure function of time, and the builders call
// it with 0 seconds so the pictures start where the motion does.
const Color kTestYellow{1.0f, 0.82f, 0.25f, 1};
const Color kInk{0.09f, 0.1f, 0.16f, 1};
const Color kWhite{1, 1, 1, 1};

// Shapes let touches through unless the caller asks otherwise, so decoration does not block the
// controls around it.
Image* Fill(RectNode& rect, Color color, ImageShape shape = ImageShape::Rect, float radius = 0,
            bool catchesPointer = false) {
    auto* image = rect.GetNode().AddComponent<Image>();
    image->SetShape(shape, radius);
    image->color = color;
    image->raycastTarget = catchesPointer;
    return image;
}

Text* Label(RectNode& parent, std::string_view text, float size, Color color, float outline = 0,
            Color outlineColor = kInk, TextAnchor alignment = TextAnchor::MiddleCenter) {
    RectNode* rect = CreateRectNode("Label", &parent.GetNode(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The zero size given above does not matter, because the label takes its parent's whole area;
    // callers size the text by sizing the parent.
    rect->StretchToParent();
    auto* label = rect->GetNode().AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->color = color;
    label->outlineWidth = outline;
    label->outlineColor = outlineColor;
    label->alignment = alignment;
    return label;
}

Button* MakeButton(RectNode& rect, Color color, ImageShape shape, float radius) {
    // The button's image must catch the pointer, or touches would pass through the button's face.
    Fill(rect, color, shape, radius, true);
    return rect.GetNode().AddComponent<Button>();
}

// The yellow band and the "AD" badge that say, on every card, that this is a test advert.
void TestAdMarks(RectNode& content, std::string_view kindLabel) {
    RectNode* band = CreateRectNode("Test band", &content.GetNode(), {0.5f, 1}, {0, 0}, {0, 64});
    // Anchors on both side edges make the width follow the parent, so the 0 in the size adds
    // nothing and only the height of 64 counts.
    band->anchorMin = {0, 1};
    band->anchorMax = {1, 1};
    Fill(*band, kTestYellow);
    // The escapes are the two UTF-8 bytes of a middle dot. The space after each pair also ends the
    // escape, since a hex digit placed right there would be read as part of it.
    Label(*band, "TEST AD  \xC2\xB7  NOT A REAL OFFER  \xC2\xB7  TEST AD", 34, kInk);
    RectNode* badge = CreateRectNode("AD badge", &content.GetNode(), {0, 1}, {40, -100}, {130, 76});
    badge->pivot = {0, 1};
    Fill(*badge, kTestYellow, ImageShape::RoundedRect, 16);
    // The outline has the text's own colour, so it only makes the letters bolder.
    Label(*badge, "AD", 52, kInk, 1.5f, kInk);
    RectNode* kind = CreateRectNode("Kind", &content.GetNode(), {0, 1}, {200, -100}, {560, 76});
    // With the pivot in the top left corner the offset is that corner's place: the badge ends at
    // 40 + 130 = 170, which leaves 30 units before this label.
    kind->pivot = {0, 1};
    Label(*kind, kindLabel, 44, {1, 1, 1, 0.85f}, 0, kInk, TextAnchor::MiddleLeft);
}

Button* CloseControl(RectNode& content) {
    RectNode* rect = CreateRectNode("Close", &content.GetNode(), {1, 1}, {-40, -88}, {120, 120});
    // The pivot matches the anchor, so the control's own top right corner lies 40 units in from
    // the right and 88 down.
    rect->pivot = {1, 1};
    Button* close = MakeButton(*rect, {1, 1, 1, 0.92f}, ImageShape::Circle, 0);
    Label(*rect, "X", 60, kInk);
    return close;
}

Button* LearnMore(RectNode& content, Color color) {
    RectNode* rect = CreateRectNode("Learn more", &content.GetNode(), {0.5f, 0}, {0, 110}, {640, 150});
    rect->pivot = {0.5f, 0};
    // A radius of 75 is half the height of 150, which makes the ends round.
    Button* button = MakeButton(*rect, color, ImageShape::RoundedRect, 75);
    Label(*rect, "LEARN MORE", 60, kWhite, 3, {0, 0, 0, 0.35f});
    return button;
}

// The backdrop reaches under notches and eats every touch; the content keeps to the safe area.
RectNode* CardRoot(Node& canvas, std::string_view name, Color backdrop) {
    RectNode* root = CreateRectNode(std::string(name), &canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root->StretchToParent();
    root->ignoreSafeArea = true;
    Fill(*root, backdrop, ImageShape::Rect, 0, true);
    root->GetNode().SetActive(false);
    return root;
}

RectNode* Content(RectNode& root) {
    RectNode* content = CreateRectNode("Content", &root.GetNode(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Unlike the root, this node leaves ignoreSafeArea alone, so text and controls belong under it
    // and not directly under the root.
    content->StretchToParent();
    return content;
}

AdCardWidgets BuildVideoCard(Node& canvas) {
    AdCardWidgets card;
    RectNode* root = CardRoot(canvas, "Rewarded video", {0.07f, 0.09f, 0.18f, 1});
    RectNode* content = Content(*root);
    card.root = root;
    TestAdMarks(*content, "Rewarded video");
    card.close = CloseControl(*content);

    RectNode* picture = CreateRectNode("Picture", &content->GetNode(), {0.5f, 0.5f}, {0, 170}, {1000, 1000});
    Fill(*picture, {0.55f, 0.8f, 1.0f, 1}, ImageShape::RoundedRect, 48);
    card.picture = picture;
    // Back to front: the sun and the clouds, the snow, the hotel, then the snowball and the flakes.
    const Vector2 spriteSizes[kAdCardSprites] = {{240, 84},  {180, 64}, {200, 72},
                                                 {130, 130}, {40, 40},  {32, 32}};
    // Sizes, positions and the returned pointers share one index: 0 to 2 are clouds, 3 is the
    // snowball, 4 and 5 are flakes. AdSpritePosition branches on the same numbers, so the order
    // must change in both places.
    const auto sprite = [&](size_t i, ImageShape shape, Color color) {
        RectNode* rect = CreateRectNode("Sprite", &picture->GetNode(), {0.5f, 0.5f},
                                        AdSpritePosition(true, i, 0), spriteSizes[i]);
        Fill(*rect, color, shape, shape == ImageShape::RoundedRect ? spriteSizes[i].y * 0.5f : 0);
        card.sprites[i] = rect;
    };
    Fill(*CreateRectNode("Sun", &picture->GetNode(), {0.5f, 0.5f}, {-320, 110}, {170, 170}),
         {1.0f, 0.87f, 0.35f, 1}, ImageShape::Circle);
    // The sprites are made in two batches because creation order is drawing order: the clouds here
    // pass over the sun but stay behind the snow and the hotel.
    for (size_t i = 0; i < 3; ++i) sprite(i, ImageShape::RoundedRect, {1, 1, 1, 0.95f});
    RectNode* ground = CreateRectNode("Snow", &picture->GetNode(), {0.5f, 0}, {0, 0}, {1000, 220});
    // Standing on the picture's bottom edge at -500, the snow has its top at -500 + 220 = -280
    // from the centre. The hotel's body and door rest on that height, and the snowball's motion
    // uses the same number.
    ground->pivot = {0.5f, 0};
    Fill(*ground, {0.94f, 0.97f, 1.0f, 1}, ImageShape::RoundedRect, 48);
    // The hotel: two towers with red caps behind a long body with a roof, lit windows and a door.
    const Color wall{0.72f, 0.86f, 1.0f, 1};
    const Color trim{0.36f, 0.5f, 0.82f, 1};
    for (float x : {40.0f, 360.0f}) {
        Fill(*CreateRectNode("Tower", &picture->GetNode(), {0.5f, 0.5f}, {x, -110}, {90, 300}), wall,
             ImageShape::RoundedRect, 12);
        // A tower's top is at -110 + 150 = 40 and the cap's centre at 50, so about half of the
        // circle shows as a dome.
        Fill(*CreateRectNode("Cap", &picture->GetNode(), {0.5f, 0.5f}, {x, 50}, {120, 120}),
             {0.92f, 0.36f, 0.42f, 1}, ImageShape::Circle);
    }
    // Drawn after the towers, the body hides their lower ends. It spans -280 to -80, and the roof
    // at -93 to -47 overlaps its top edge, so no gap shows.
    Fill(*CreateRectNode("Body", &picture->GetNode(), {0.5f, 0.5f}, {200, -180}, {400, 200}), wall,
         ImageShape::RoundedRect, 16);
    Fill(*CreateRectNode("Roof", &picture->GetNode(), {0.5f, 0.5f}, {200, -70}, {440, 46}), trim,
         ImageShape::RoundedRect, 20);
    for (float x : {100.0f, 300.0f})
        Fill(*CreateRectNode("Window", &picture->GetNode(), {0.5f, 0.5f}, {x, -160}, {56, 56}),
             {1.0f, 0.88f, 0.45f, 1}, ImageShape::RoundedRect, 8);
    Fill(*CreateRectNode("Door", &picture->GetNode(), {0.5f, 0.5f}, {200, -225}, {80, 110}), trim,
         ImageShape::RoundedRect, 30);
    // The second batch comes after the hotel, so the snowball and the flakes pass in front of it,
    // and before the titles, which stay readable.
    for (size_t i = 3; i < kAdCardSprites; ++i) sprite(i, ImageShape::Circle, kWhite);
    RectNode* title = CreateRectNode("Title", &picture->GetNode(), {0.5f, 1}, {0, -120}, {960, 130});
    Label(*title, "SNOW PALACE", 112, kWhite, 6, {0.12f, 0.3f, 0.6f, 1});
    RectNode* subtitle = CreateRectNode("Subtitle", &picture->GetNode(), {0.5f, 1}, {0, -235}, {960, 60});
    Label(*subtitle, "the coolest hotel on the mountain", 44, kWhite, 3, {0.12f, 0.3f, 0.6f, 1});

    RectNode* bar = CreateRectNode("Progress", &content->GetNode(), {0.5f, 0.5f}, {0, -400}, {900, 36});
    Fill(*bar, {1, 1, 1, 0.18f}, ImageShape::RoundedRect, 18);
    RectNode* fill = CreateRectNode("Fill", &bar->GetNode(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill->StretchToParent();
    // The fill covers the whole bar and is revealed from the left by its fill amount, so progress
    // needs no resizing.
    card.progress = Fill(*fill, kTestYellow, ImageShape::RoundedRect, 18);
    card.progress->fillMethod = FillMethod::Horizontal;
    card.progress->fillOrigin = FillOrigin::Left;
    RectNode* status = CreateRectNode("Status", &content->GetNode(), {0.5f, 0.5f}, {0, -470}, {900, 70});
    // A starting text only; the label is returned so the remaining time can be written over it.
    card.status = Label(*status, "Reward in 15 s", 46, kWhite);
    card.learnMore = LearnMore(*content, {0.2f, 0.68f, 0.35f, 1});
    return card;
}

AdCardWidgets BuildInterstitialCard(Node& canvas) {
    AdCardWidgets card;
    RectNode* root = CardRoot(canvas, "Interstitial", {0.16f, 0.08f, 0.14f, 1});
    RectNode* content = Content(*root);
    card.root = root;
    TestAdMarks(*content, "Interstitial");
    card.close = CloseControl(*content);

    // The ring has the same anchor, pivot, offset and size as the close control and is created
    // after it, so it covers the control while both are active. Moving one means moving the other.
    RectNode* ring = CreateRectNode("Countdown", &content->GetNode(), {1, 1}, {-40, -88}, {120, 120});
    ring->pivot = {1, 1};
    Fill(*ring, {1, 1, 1, 0.18f}, ImageShape::Circle);
    RectNode* sweep = CreateRectNode("Sweep", &ring->GetNode(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    sweep->StretchToParent();
    // The sweep is a full disc, and the smaller hole drawn over it leaves a band (120 - 92) / 2 =
    // 14 units wide.
    card.countdownRing = Fill(*sweep, kTestYellow, ImageShape::Circle);
    card.countdownRing->fillMethod = FillMethod::Radial;
    card.countdownRing->fillOrigin = FillOrigin::Top;
    RectNode* hole = CreateRectNode("Hole", &ring->GetNode(), {0.5f, 0.5f}, {0, 0}, {92, 92});
    // This colour must equal the card's backdrop, or the hole would show as a disc of its own.
    Fill(*hole, {0.16f, 0.08f, 0.14f, 1}, ImageShape::Circle);
    card.countdownNumber = Label(*hole, "3", 54, kWhite);
    card.countdown = ring;

    RectNode* picture = CreateRectNode("Picture", &content->GetNode(), {0.5f, 0.5f}, {0, 150}, {960, 1160});
    Fill(*picture, {1.0f, 0.56f, 0.27f, 1}, ImageShape::RoundedRect, 48);
    card.picture = picture;
    RectNode* lower = CreateRectNode("Band", &picture->GetNode(), {0.5f, 0}, {0, 0}, {960, 420});
    lower->pivot = {0.5f, 0};
    Fill(*lower, {0.93f, 0.33f, 0.47f, 1}, ImageShape::RoundedRect, 48);
    // The bottle is stacked from overlapping parts: the body ends at -130 + 220 = 90, the neck
    // runs from 55 to 225 and the cap from 205 to 255.
    RectNode* bottle = CreateRectNode("Bottle", &picture->GetNode(), {0.5f, 0.5f}, {0, -130}, {240, 440});
    Fill(*bottle, {0.25f, 0.72f, 0.92f, 1}, ImageShape::RoundedRect, 70);
    RectNode* neck = CreateRectNode("Neck", &picture->GetNode(), {0.5f, 0.5f}, {0, 140}, {100, 170});
    Fill(*neck, {0.25f, 0.72f, 0.92f, 1}, ImageShape::RoundedRect, 30);
    RectNode* cap = CreateRectNode("Cap", &picture->GetNode(), {0.5f, 0.5f}, {0, 230}, {120, 50});
    Fill(*cap, {0.85f, 0.15f, 0.2f, 1}, ImageShape::RoundedRect, 16);
    // As wide as the bottle and centred on it, so the label reads as a strip wrapped right across.
    RectNode* tag = CreateRectNode("Tag", &picture->GetNode(), {0.5f, 0.5f}, {0, -130}, {240, 120});
    Fill(*tag, kWhite, ImageShape::Rect);
    Label(*tag, "FROSTY", 50, {0.85f, 0.15f, 0.2f, 1});
    const float bubbleSizes[kAdCardSprites] = {56, 40, 70, 34, 48, 60};
    // Bubbles come after the bottle and before the titles, so they float over the one and under
    // the other.
    for (size_t i = 0; i < kAdCardSprites; ++i) {
        RectNode* sprite = CreateRectNode("Bubble", &picture->GetNode(), {0.5f, 0.5f},
                                          AdSpritePosition(false, i, 0), {bubbleSizes[i], bubbleSizes[i]});
        Fill(*sprite, {1, 1, 1, 0.55f}, ImageShape::Circle);
        card.sprites[i] = sprite;
    }
    RectNode* title = CreateRectNode("Title", &picture->GetNode(), {0.5f, 1}, {0, -120}, {920, 130});
    Label(*title, "FROSTY COLA", 116, kWhite, 6, {0.55f, 0.1f, 0.15f, 1});
    RectNode* subtitle = CreateRectNode("Subtitle", &picture->GetNode(), {0.5f, 1}, {0, -235}, {920, 60});
    Label(*subtitle, "Ice cold. Totally made up.", 46, kWhite, 3, {0.55f, 0.1f, 0.15f, 1});

    RectNode* status = CreateRectNode("Status", &content->GetNode(), {0.5f, 0.5f}, {0, -500}, {900, 70});
    card.status = Label(*status, "You can close this ad in 3 s", 44, kWhite);
    card.learnMore = LearnMore(*content, {0.85f, 0.2f, 0.35f, 1});
    return card;
}

AdBannerWidgets BuildBanner(Node& canvas) {
    AdBannerWidgets banner;
    RectNode* strip = CreateRectNode("Banner", &canvas, {0.5f, 0}, {0, 0}, {0, 150});
    // Anchored along the whole bottom edge with the pivot at the bottom, the strip takes the
    // canvas width and grows upwards to 150 units.
    strip->anchorMin = {0, 0};
    strip->anchorMax = {1, 0};
    strip->pivot = {0.5f, 0};
    // The strip catches touches over its whole area, yet only the OPEN button is returned as a
    // control.
    Fill(*strip, {0.97f, 0.98f, 1.0f, 1}, ImageShape::Rect, 0, true);
    RectNode* edge = CreateRectNode("Edge", &strip->GetNode(), {0.5f, 1}, {0, 0}, {0, 8});
    edge->anchorMin = {0, 1};
    edge->anchorMax = {1, 1};
    edge->pivot = {0.5f, 1};
    Fill(*edge, kTestYellow);
    RectNode* badge = CreateRectNode("AD badge", &strip->GetNode(), {0, 0.5f}, {24, 0}, {96, 60});
    badge->pivot = {0, 0.5f};
    Fill(*badge, kTestYellow, ImageShape::RoundedRect, 12);
    Label(*badge, "AD", 40, kInk, 1, kInk);
    RectNode* icon = CreateRectNode("Icon", &strip->GetNode(), {0, 0.5f}, {140, 0}, {100, 100});
    icon->pivot = {0, 0.5f};
    Fill(*icon, {0.3f, 0.55f, 0.95f, 1}, ImageShape::RoundedRect, 24);
    RectNode* flake = CreateRectNode("Flake", &icon->GetNode(), {0.5f, 0.5f}, {0, 0}, {44, 44});
    Fill(*flake, kWhite, ImageShape::Circle);
    // Both text lines run from 264 to 824, and the button takes the last 224 units, so the strip
    // must be at least 1048 wide to keep them apart.
    RectNode* line1 = CreateRectNode("Title", &strip->GetNode(), {0, 0.5f}, {264, 20}, {560, 56});
    line1->pivot = {0, 0.5f};
    Label(*line1, "Snowfight Test Ads", 40, kInk, 0, kInk, TextAnchor::MiddleLeft);
    RectNode* line2 = CreateRectNode("Subtitle", &strip->GetNode(), {0, 0.5f}, {264, -28}, {560, 44});
    line2->pivot = {0, 0.5f};
    Label(*line2, "A sample banner, served locally", 30, {0.4f, 0.43f, 0.5f, 1}, 0, kInk,
          TextAnchor::MiddleLeft);
    RectNode* open = CreateRectNode("Open", &strip->GetNode(), {1, 0.5f}, {-24, 0}, {200, 100});
    open->pivot = {1, 0.5f};
    banner.open = MakeButton(*open, {0.3f, 0.55f, 0.95f, 1}, ImageShape::RoundedRect, 50);
    Label(*open, "OPEN", 40, kWhite);
    strip->GetNode().SetActive(false);
    banner.strip = strip;
    return banner;
}

}  // namespace

// Positions are measured from the picture's centre and depend only on the arguments, so no state
// has to be kept or reset between showings. Seconds must not be negative, because std::fmod keeps
// the sign and the falling and rising sprites would leave their range.
Vector2 AdSpritePosition(bool video, size_t index, float seconds) {
    const float i = static_cast<float>(index);
    if (video) {
        if (index < 3) {
            // Clouds drift to and fro, never past the picture's edges.
            const float reach = 500 - 140 - 20;
            // The reach is 340 and the widest cloud is 240, so its edge gets no further than 460
            // of the picture's 500. The 2.1 * i phase and the different speeds keep the clouds
            // from moving together; their heights are 60, 130 and 200.
            return {reach * std::sin(0.35f * (1 + 0.3f * i) * seconds + 2.1f * i), 60 + 70 * i};
        }
        if (index == 3) {
            // A snowball bouncing along the snow in front of the hotel.
            const float x = -260 + 160 * std::sin(0.9f * seconds);
            // The absolute sine turns each swing into a bounce, about one a second. The lowest
            // centre is the snow's top at -280 plus the ball's radius of 65, and the highest is
            // 200 above that. As x stays between -420 and -100, the ball turns back before the
            // left tower.
            const float y = -280 + 65 + 200 * std::fabs(std::sin(3.0f * seconds));
            return {x, y};
        }
        // Flakes falling through the sky.
        const float y = 460 - std::fmod(140 * seconds + 330 * (i - 4), 740.0f);
        // A flake falls from 460 towards the snow's top at -280, 740 units in about 5.3 seconds,
        // then starts again at the top. Sprite 5 runs 330 units ahead of sprite 4, so at 0 seconds
        // they are at 130 and 460.
        return {-120 + 320 * (i - 4) + 30 * std::sin(2 * seconds + i), y};
    }
    // Bubbles rising up the bottle and the poster.
    const float y = -480 + std::fmod(110 * seconds + 170 * i, 960.0f);
    // Bubbles rise from -480 to 480 and wrap, inside a picture that reaches 580 each way. The 170
    // * i offset staggers them: at 0 seconds index 3 is at -480 + 510 = 30. Their columns are 130
    // apart and sway by 25.
    return {-330 + 130 * i + 25 * std::sin(1.5f * seconds + i), y};
}

AdScreenWidgets BuildAdScreenWidgets() {
    AdScreenWidgets widgets;
    // The scope object lives until the return, so the nodes and components below are all made
    // inside it.
    Engine::ConstructionScope scope;
    Node* node = CreateNode("Ad screen");
    DontDestroyOnLoad(*node);
    widgets.canvas = node->AddComponent<Canvas>();
    widgets.canvas->overlay = true;
    // Over every canvas of the game.
    widgets.canvas->sortingOrder = 30000;
    // The banner is made first, so the full-screen cards, as later children, are drawn over it.
    widgets.banner = BuildBanner(*node);
    widgets.interstitial = BuildInterstitialCard(*node);
    widgets.video = BuildVideoCard(*node);
    return widgets;
}

}  // namespace Platform
