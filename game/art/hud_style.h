// The HUD's look in one place: colours, type sizes and the layout bands it keeps free.
#pragma once

#include "platform/engine/math.h"

namespace Game::HudStyle {

using Platform::Color;

// The bottom of the safe area belongs to the ad banner (150 units) and a little air above it.
inline constexpr float kBannerReserve = 170;
// Gap between the screen edge (inside the safe area) and the HUD.
inline constexpr float kMargin = 24;
// The smallest control a thumb hits reliably.
inline constexpr float kMinControl = 120;
// The top band of the game screen: counters and level on the first row, store and settings below.
inline constexpr float kTopRowHeight = 120;
inline constexpr float kSecondRowTop = 168;
inline constexpr float kRoundButton = 150;
inline constexpr float kTopBand = kSecondRowTop + kRoundButton + 12;

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kInk{0.08f, 0.12f, 0.30f, 1};  // outlines and dark text
inline constexpr Color kClear{0, 0, 0, 0};
inline constexpr Color kCounterBack{0.06f, 0.10f, 0.28f, 0.55f};
inline constexpr Color kShade{0.02f, 0.05f, 0.16f, 0.62f};
inline constexpr Color kGold{1.0f, 0.83f, 0.18f, 1};
inline constexpr Color kGoldDark{0.86f, 0.52f, 0.05f, 1};
inline constexpr Color kLost{1.0f, 0.42f, 0.30f, 1};

// Button faces, top and bottom of their gradient.
struct FaceColors {
    Color top, bottom;
};
inline constexpr FaceColors kGreen{{0.42f, 0.86f, 0.36f, 1}, {0.16f, 0.62f, 0.22f, 1}};
inline constexpr FaceColors kOrange{{1.0f, 0.70f, 0.22f, 1}, {0.94f, 0.42f, 0.08f, 1}};
inline constexpr FaceColors kBlue{{0.36f, 0.70f, 1.0f, 1}, {0.14f, 0.42f, 0.88f, 1}};
inline constexpr FaceColors kRed{{1.0f, 0.42f, 0.38f, 1}, {0.82f, 0.16f, 0.20f, 1}};
inline constexpr FaceColors kPurple{{0.72f, 0.52f, 1.0f, 1}, {0.46f, 0.26f, 0.86f, 1}};
// A control that cannot be used now is drawn darker and a little see-through.
inline constexpr Color kDisabledTint{0.55f, 0.56f, 0.62f, 0.9f};

// Type sizes in reference units.
inline constexpr float kLevelSize = 72;
inline constexpr float kCounterSize = 60;
inline constexpr float kHeadlineSize = 90;
inline constexpr float kButtonSize = 64;
inline constexpr float kHintSize = 56;
inline constexpr float kSmallSize = 44;
inline constexpr float kOutline = 5;

}  // namespace Game::HudStyle
