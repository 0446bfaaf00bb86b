// Image: turns its look and fill into one draw command; horizontal and vertical fills cut the rectangle.
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_node.h"

namespace Platform {

// Builds an image's draw command from its sprite, tint and fill: straight fills are cut here,
// radial ones are passed on as parameters. The stored amount stays within 0..1, with NaN and
// infinities becoming 0, so a cut cannot exceed the rectangle. Hit tests ignore the fill.
void Image::SetFillAmount(float amount) {
    _fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

int Image::BuildDrawCommand(UiDrawCommand& out, const UiTextMeasurer*) {
    const RectNode& rect = Rect();
    const bool filling = fillMethod != FillMethod::None;
    if (filling && _fillAmount <= 0) return 0;
    out = UiDrawCommand{};
    out.kind = UiDrawCommand::Kind::Shape;
    out.rect = rect.ScreenRect();
    const Color own = DrawColor();
    out.color = {own.r * _sprite.color.r, own.g * _sprite.color.g, own.b * _sprite.color.b,
                 own.a * _sprite.color.a};
    out.shape = _sprite.shape;
    // The smaller axis scale keeps corners round under uneven scaling: radius 10 at scales 2 and
    // 1.5 becomes 15 pixels.
    out.cornerRadius = _sprite.cornerRadius * std::min(rect.PixelsPerUnit().x, rect.PixelsPerUnit().y);
    out.texture = _sprite.texture;
    out.uv = _sprite.uv;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        const bool fromEnd = fillOrigin == FillOrigin::Right || fillOrigin == FillOrigin::Top;
        const float cut = out.rect.size[axis] * (1.0f - _fillAmount);
        // The texture loses the same share as the rectangle, so it is cropped, not squashed. At
        // 0.25 a width of 200 keeps 50; filling from the right moves its left edge by 150.
        const float uvCut = out.uv.size[axis] * (1.0f - _fillAmount);
        out.rect.size[axis] -= cut;
        out.uv.size[axis] -= uvCut;
        if (fromEnd) {
            out.rect.min[axis] += cut;
            out.uv.min[axis] += uvCut;
        }
    } else if (fillMethod == FillMethod::Radial) {
        out.radial = true;
        out.fillAmount = _fillAmount;
        out.fillOrigin = fillOrigin;
        out.fillClockwise = fillClockwise;
    }
    ApplyClip(out);
    return 1;
}

bool Image::HitTest(Vector2 screen) const {
    const UiRect& r = Rect().ScreenRect();
    if (!r.Contains(screen)) return false;
    if (_sprite.shape != ImageShape::Circle) return true;
    if (r.size.x <= 0 || r.size.y <= 0) return false;
    // Half-sizes map the ellipse to a unit circle: in a 200 by 100 rectangle, an offset of (80,
    // 40) gives 1.28, a miss.
    const Vector2 d = (screen - r.Center()) / (r.size * 0.5f);
    return glm::dot(d, d) <= 1.0f;
}

}  // namespace Platform
