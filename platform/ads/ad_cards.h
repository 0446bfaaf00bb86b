// The local back-end's ad cards: the widgets of the banner, the interstitial and the rewarded video,
// built in code on one overlay canvas and marked as test ads.
#pragma once

#include <array>

#include "platform/engine/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/text.h"

namespace Platform {

struct AdBannerWidgets {
    Ref<RectNode> strip;  // 150 units high, the width of the safe area
    Ref<Button> open;     // the strip's call to action
};

// What moves on a card while it plays: a few shapes drifting or bouncing in its picture.
constexpr size_t kAdCardSprites = 6;

struct AdCardWidgets {
    Ref<RectNode> root;       // the whole card, over the whole screen
    Ref<RectNode> picture;    // the area the sprites move in
    Ref<Button> close;        // ends the card
    Ref<Button> learnMore;    // the advertiser's call to action
    Ref<Text> status;         // "Reward in 12 s", "Close in 3"
    Ref<Image> progress;      // the rewarded video's progress bar (horizontal fill)
    Ref<RectNode> countdown;  // the interstitial's ring with its number, before the close appears
    Ref<Image> countdownRing;
    Ref<Text> countdownNumber;
    std::array<Ref<RectNode>, kAdCardSprites> sprites;
};

struct AdScreenWidgets {
    Ref<Canvas> canvas;
    AdBannerWidgets banner;
    AdCardWidgets interstitial;
    AdCardWidgets video;
};

// Builds the canvas and everything on it, hidden, under a node that survives scene loads.
AdScreenWidgets BuildAdScreenWidgets();

// Where the sprites of a card stand `seconds` after it opened, in its picture's units (centre origin).
Vector2 AdSpritePosition(bool video, size_t index, float seconds);

}  // namespace Platform
