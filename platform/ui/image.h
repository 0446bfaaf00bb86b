// Image: a filled rectangle, rounded rectangle or circle, plain or textured, with a fill amount.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/ui_types.h"

namespace Platform {

// What an image shows: a look that can be swapped as a whole (a cell's locked, unlocked and current
// looks, a setting's icon). Colour multiplies the image's own colour.
struct Sprite {
    std::string name;
    uint32_t texture = 0;  // the renderer's texture id; 0: plain colour
    UiRect uv{{0, 0}, {1, 1}};
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 0;  // reference units
    Color color{1, 1, 1, 1};
};

class Image : public Graphic {
public:
    void SetSprite(const Sprite& sprite) { _sprite = sprite; }
    const Sprite& GetSprite() const { return _sprite; }
    // Shorthands for the sprite's look.
    void SetShape(ImageShape shape, float cornerRadius = 0) {
        _sprite.shape = shape;
        _sprite.cornerRadius = cornerRadius;
    }

    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    // Clamped to 0..1 on write.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    int BuildDrawCommand(UiDrawCommand& out, const UiTextMeasurer* measurer) override;
    // Circles are hit inside the ellipse of their rectangle only.
    bool HitTest(Vector2 screen) const override;

private:
    Sprite _sprite;
    float _fillAmount = 1;
};

}  // namespace Platform
