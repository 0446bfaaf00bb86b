// The HUD's widget helpers.
#include "game/art/hud_place.h"

#include "platform/engine/engine.h"
#include "tessel/haptics/cross_platform_taptic_button.h"

namespace Game::HudPlace {

using Platform::Node;
using Platform::RectNode;
using Platform::Vector2;

// Builds HUD nodes and dresses them with pictures, text and buttons. Place makes a node of fixed
// size and Stretch one that follows its parent; the Add helpers then attach a component to an
// existing node and return it for further changes. Label joins both steps for text.
Node* Place(Node* parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
    return &Platform::CreateRectNode(std::move(name), parent, anchor, position, size)->GetNode();
}

Node* StretchPastSafeArea(Node* parent, std::string name) {
    // Negative margins push each side outward, so the node is 4000 units larger than its parent in
    // both directions.
    constexpr float kBeyond = -2000;
    return Stretch(parent, std::move(name), kBeyond, kBeyond, kBeyond, kBeyond);
}

Node* Stretch(Node* parent, std::string name, float left, float bottom, float right, float top) {
    Node* node = Platform::CreateNode(std::move(name), parent);
    auto* rect = node->AddComponent<RectNode>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0, 0};
    // With the anchors on the parent's corners, sizeDelta is the difference from the parent's
    // size. Margins of 20 left and 40 right in a parent 1080 wide give -60, so the node is 1020
    // wide. The pivot at the lower left lets left and bottom serve directly as the position.
    rect->sizeDelta = {-(left + right), -(bottom + top)};
    rect->anchoredPosition = {left, bottom};
    return node;
}

Platform::Image* AddImage(Node& node, const Platform::Sprite& sprite, bool catchesPointer) {
    auto* image = node.AddComponent<Platform::Image>();
    image->SetSprite(sprite);
    image->raycastTarget = catchesPointer;
    return image;
}

Platform::Image* AddColor(Node& node, Platform::Color color, bool catchesPointer) {
    auto* image = node.AddComponent<Platform::Image>();
    image->color = color;
    image->raycastTarget = catchesPointer;
    return image;
}

Platform::Text* AddText(Node& node, std::string_view text, const TextStyle& style) {
    auto* label = node.AddComponent<Platform::Text>();
    label->SetText(text);
    label->SetFontSize(style.size);
    label->color = style.color;
    label->outlineWidth = style.outline;
    label->outlineColor = style.outlineColor;
    label->alignment = style.alignment;
    label->shrinkToFit = style.shrinkToFit;
    return label;
}

Platform::Text* Label(Node* parent, std::string name, std::string_view text, const TextStyle& style,
                      Vector2 anchor, Vector2 position, Vector2 size) {
    return AddText(*Place(parent, std::move(name), anchor, position, size), text, style);
}

Platform::Button* AddButton(Node& node) {
    auto* button = node.AddComponent<Platform::Button>();
    // Normal and highlighted are white, which leaves the art's own colours unchanged; only a press
    // or the disabled state tints it. No picture is added here.
    button->colors.normal = {1, 1, 1, 1};
    button->colors.highlighted = {1, 1, 1, 1};
    button->colors.pressed = {0.82f, 0.82f, 0.86f, 1};
    button->colors.disabled = HudStyle::kDisabledTint;
    node.AddComponent<Tessel::CrossPlatformTapticButton>();
    return button;
}

}  // namespace Game::HudPlace
