// UiDrawList: rectangles as quads, rounded rectangles and circles as fans of their outline, radial fills
// as a fan over the swept part, texts through the font atlas.
#include "platform/render/ui_draw_list.h"

#include <cmath>

#include "platform/render/text_layout.h"

namespace Platform {
namespace {
constexpr float kPi = 3.14159265359f;
constexpr int kCornerSteps = 8;
constexpr int kCircleSteps = 48;

float OriginAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 0;
        case FillOrigin::Top:
            return kPi / 2;
        case FillOrigin::Left:
            return kPi;
        case FillOrigin::Bottom:
            return kPi * 1.5f;
    }
    return kPi / 2;
}

float HorizontalAlign(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return 0;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1;
        default:
            return 0.5f;
    }
}
}  // namespace

UiDrawList::UiDrawList() {
    _sprites.Reserve(8192);
}

void UiDrawList::Submit(const UiDrawCommand& command) {
    ++_commands;
    if (command.color.a <= 0 && command.outlineWidth <= 0) return;
    if (command.kind == UiDrawCommand::Kind::Text)
        Text(command);
    else
        Shape(command);
}

SpriteVertex UiDrawList::At(const UiDrawCommand& c, Vector2 p) const {
    // Texture coordinates follow the position inside the rectangle; images are stored top row first.
    const Vector2 local =
        c.rect.size.x > 0 && c.rect.size.y > 0 ? (p - c.rect.min) / c.rect.size : Vector2(0.0f);
    const Vector2 uv = c.uv.min + local * c.uv.size;
    return {Vector3(p, 0.0f), Vector2(uv.x, 1.0f - uv.y), c.color};
}

Vector2 UiDrawList::Boundary(const UiDrawCommand& c, float angle) const {
    const Vector2 half = c.rect.size * 0.5f, centre = c.rect.Center();
    const Vector2 dir(std::cos(angle), std::sin(angle));
    if (c.shape == ImageShape::Circle) return centre + dir * half;
    // A rectangle's edge in that direction: the square-ish sweep of a radial fill.
    const float sx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    const float sy = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    return centre + dir * std::min(sx, sy);
}

void UiDrawList::Fan(const UiDrawCommand& c, Vector2 centre, const Vector2* outline, int count, bool closed) {
    const SpriteVertex middle = At(c, centre);
    const int edges = closed ? count : count - 1;
    for (int i = 0; i < edges; ++i)
        _sprites.Triangle(middle, At(c, outline[i]), At(c, outline[(i + 1) % count]), c.texture);
}

void UiDrawList::Shape(const UiDrawCommand& c) {
    if (c.rect.size.x <= 0 || c.rect.size.y <= 0) return;
    const Vector2 lo = c.rect.min, hi = c.rect.Max(), centre = c.rect.Center();
    if (c.radial) {
        const float amount = Clamp01(c.fillAmount);
        if (amount <= 0) return;
        const int steps = std::max(2, static_cast<int>(std::ceil(amount * kCircleSteps)));
        const float start = OriginAngle(c.fillOrigin),
                    sweep = amount * 2 * kPi * (c.fillClockwise ? -1.0f : 1.0f);
        for (int i = 0; i <= steps; ++i)
            _outline[i] = Boundary(c, start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        Fan(c, centre, _outline, steps + 1, false);
        return;
    }
    if (c.shape == ImageShape::Circle) {
        for (int i = 0; i < kCircleSteps; ++i)
            _outline[i] = Boundary(c, 2 * kPi * static_cast<float>(i) / kCircleSteps);
        Fan(c, centre, _outline, kCircleSteps, true);
        return;
    }
    const float radius = c.shape == ImageShape::RoundedRect
                             ? std::min(c.cornerRadius, std::min(c.rect.size.x, c.rect.size.y) * 0.5f)
                             : 0.0f;
    if (radius <= 0.5f) {
        const SpriteVertex a = At(c, lo), b = At(c, {hi.x, lo.y}), d = At(c, hi), e = At(c, {lo.x, hi.y});
        _sprites.Triangle(a, b, d, c.texture);
        _sprites.Triangle(a, d, e, c.texture);
        return;
    }
    const Vector2 corners[4] = {{hi.x - radius, hi.y - radius},
                                {lo.x + radius, hi.y - radius},
                                {lo.x + radius, lo.y + radius},
                                {hi.x - radius, lo.y + radius}};
    int n = 0;
    for (int k = 0; k < 4; ++k) {
        for (int s = 0; s <= kCornerSteps; ++s) {
            const float a = kPi / 2 * (static_cast<float>(k) + static_cast<float>(s) / kCornerSteps);
            _outline[n++] = corners[k] + radius * Vector2(std::cos(a), std::sin(a));
        }
    }
    Fan(c, centre, _outline, n, true);
}

void UiDrawList::Text(const UiDrawCommand& c) {
    if (!_font || c.text.empty()) return;
    TextPlane plane;
    plane.origin = Vector3(c.textOrigin, 0.0f);
    const Vector2 block = c.textSize.x > 0 ? c.textSize : _font->Measure(c.text, c.fontSize);
    LayoutText(_sprites, *_font, _atlasTexture, c.text, c.fontSize, HorizontalAlign(c.alignment), block,
               plane, c.color, c.outlineWidth, c.outlineColor);
}

}  // namespace Platform
