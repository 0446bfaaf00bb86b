// The few ways the HUD places its widgets: a node at an anchor, a node stretched over its parent, and
// the images, texts and buttons on them. The HUD itself (BuildHud and its widgets) is in hud_layout.h.
#pragma once

#include <string>
#include <string_view>

#include "game/art/hud_style.h"
#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_node.h"
#include "platform/ui/text.h"

namespace Game::HudPlace {

// Anchors for `Place`: the same point of the parent and of the node.
namespace Anchor {
inline constexpr Platform::Vector2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr Platform::Vector2 Left{0, 0.5f}, Centre{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Platform::Vector2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
}  // namespace Anchor

// A node under `parent` whose `anchor` point sits on the parent's same point, moved by `position`
// (reference units, y up), `size` units large.
Platform::Node* Place(Platform::Node* parent, std::string name, Platform::Vector2 anchor,
                      Platform::Vector2 position, Platform::Vector2 size);
// A node stretched over its parent less the given margins.
Platform::Node* Stretch(Platform::Node* parent, std::string name, float left = 0, float bottom = 0,
                        float right = 0, float top = 0);
// A node stretched far past every edge of its parent: it covers what the safe area leaves out (a
// notch, rounded corners) on any screen.
Platform::Node* StretchPastSafeArea(Platform::Node* parent, std::string name);

// An image showing `sprite`; it lets the pointer through unless `catchesPointer`.
Platform::Image* AddImage(Platform::Node& node, const Platform::Sprite& sprite, bool catchesPointer = false);
// An image of one plain colour.
Platform::Image* AddColor(Platform::Node& node, Platform::Color color, bool catchesPointer = false);

struct TextStyle {
    float size = HudStyle::kButtonSize;
    Platform::Color color = HudStyle::kWhite;
    float outline = HudStyle::kOutline;
    Platform::Color outlineColor = HudStyle::kInk;
    Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter;
    bool shrinkToFit = false;  // drawn smaller rather than past its box (counters that can grow long)
};
Platform::Text* AddText(Platform::Node& node, std::string_view text, const TextStyle& style);
// A text on its own node placed like `Place`.
Platform::Text* Label(Platform::Node* parent, std::string name, std::string_view text, const TextStyle& style,
                      Platform::Vector2 anchor, Platform::Vector2 position, Platform::Vector2 size);

// A button on `node`, tinting the node's first graphic; it also gives a selection tick on each click.
Platform::Button* AddButton(Platform::Node& node);

}  // namespace Game::HudPlace
