// UiDrawList: rectangles as quads, rounded rectangles and circles as fans of their outline, radial fills
// as a fan over the swept part, texts through the font atlas.
#include "platform/render/ui_draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "platform/engine/assert.h"
#include "platform/render/text_layout.h"

namespace Platform {
namespace {
// Turns UI draw commands into one triangle list and redoes only what differs from the frame
// before. BeginFrame rewinds the slot counter; Submit compares a command with the slot at the same
// position and, if they differ, Make builds that slot's triangles through Shape or Text. Sprites
// joins the slots by way of Assemble, and TakeChanges hands out the vertex range touched since it
// was last called. Slots match by order alone, so a command inserted early makes the later ones
// that no longer match their slot be built again.
constexpr float kPi = 3.14159265359f;
// Eight steps are nine points a corner, 36 around a rounded rectangle.
constexpr int kCornerSteps = 8;
constexpr int kCircleSteps = 48;

// Radians, counter-clockwise from the right with y up, as Boundary takes them.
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
    _slots.reserve(128);
}

void UiDrawList::Clear() {
    _slots.clear();
    _submitted = _assembledCount = 0;
    _assembled = false;
    _rebuilt = 0;
    _sprites.Clear();
    // The next TakeChanges then reports the whole list, whatever _changes says.
    _allChanged = true;
}

// Slots and assembled triangles stay, since Submit compares against them.
void UiDrawList::BeginFrame() {
    _submitted = 0;
    _rebuilt = 0;
}

// Compares only the fields that the command's kind draws from, so a shape is not remade over a
// text field.
bool UiDrawList::SameAsBefore(const Slot& slot, const UiDrawCommand& c) const {
    const UiDrawCommand& o = slot.command;
    if (c.kind != o.kind || c.rect != o.rect || c.color != o.color || c.clipped != o.clipped) return false;
    if (c.clipped && c.clip != o.clip) return false;
    if (c.kind == UiDrawCommand::Kind::Text) {
        // Glyphs were placed from one generation of the atlas; a restarted atlas moved them.
        return c.text == slot.text && c.fontSize == o.fontSize && c.textOrigin == o.textOrigin &&
               c.textSize == o.textSize && c.alignment == o.alignment && c.outlineWidth == o.outlineWidth &&
               c.outlineColor == o.outlineColor &&
               (!_font || slot.atlasGeneration == _font->AtlasGeneration());
    }
    return c.shape == o.shape && c.cornerRadius == o.cornerRadius && c.texture == o.texture && c.uv == o.uv &&
           c.radial == o.radial && c.fillAmount == o.fillAmount && c.fillOrigin == o.fillOrigin &&
           c.fillClockwise == o.fillClockwise && c.outlineWidth == o.outlineWidth;
}

void UiDrawList::Submit(const UiDrawCommand& command) {
    const size_t index = _submitted++;
    PLATFORM_ASSERT(index <= _slots.size(), "ui draw list: a slot was skipped since the frame began");
    if (index == _slots.size()) _slots.emplace_back();
    Slot& slot = _slots[index];
    // A slot still marked changed has not been assembled since it was made, and is made again even
    // for an equal command.
    if (!slot.changed && SameAsBefore(slot, command)) return;
    slot.command = command;
    // The slot keeps its own copy of the text and points its command there, so the next frame's
    // compare does not lean on the caller's string.
    slot.text.assign(command.text);
    slot.command.text = slot.text;
    Make(slot);
    slot.changed = true;
    _assembled = false;
    ++_rebuilt;
}

void UiDrawList::Make(Slot& slot) {
    const UiDrawCommand& c = slot.command;
    // Cleared before the early returns, so a slot that draws nothing stays in the order with no
    // triangles.
    slot.sprites.Clear();
    if (c.color.a <= 0 && c.outlineWidth <= 0) return;
    if (c.clipped) {
        // Whole pixels that cover the clip; nothing at all when it is empty.
        const int x0 = static_cast<int>(std::floor(c.clip.min.x)),
                  y0 = static_cast<int>(std::floor(c.clip.min.y));
        // A clip from 10.4 to 20.2 covers pixels 10 up to 21 and is 11 wide.
        const int x1 = static_cast<int>(std::ceil(c.clip.Max().x)),
                  y1 = static_cast<int>(std::ceil(c.clip.Max().y));
        if (x1 <= x0 || y1 <= y0) return;
        slot.sprites.SetClip(true, {x0, y0, x1 - x0, y1 - y0});
    }
    if (c.kind != UiDrawCommand::Kind::Text) {
        uint32_t page = 0;
        UiRect place;
        if (_pages && c.texture && _pages->PagePlace(c.texture, page, place)) {
            // The slot keeps the command as given, so the next frame's compares with it; the
            // triangles sample the picture's rectangle of its page.
            UiDrawCommand onPage = c;
            onPage.texture = page;
            // The command's uv is scaled into the picture's place: with place min 0.5 and size
            // 0.25, a uv of min 0.5 and size 0.5 becomes min 0.625 and size 0.125.
            onPage.uv = {place.min + c.uv.min * place.size, c.uv.size * place.size};
            Shape(slot.sprites, onPage);
            return;
        }
        Shape(slot.sprites, c);
        return;
    }
    const uint64_t generation = _font ? _font->AtlasGeneration() : 0;
    Text(slot.sprites, c);
    // The atlas filled up and started over while these glyphs were placed: place them again next frame.
    slot.atlasGeneration = _font && _font->AtlasGeneration() == generation ? generation : 0;
}

const SpriteList& UiDrawList::Sprites() {
    // The counts are compared too, because a frame that submits fewer commands, all unchanged,
    // leaves _assembled set.
    if (!_assembled || _assembledCount != _submitted) Assemble();
    return _sprites;
}

// Leaves no submitted slot marked changed, and widens _changes by the vertices it wrote.
void UiDrawList::Assemble() {
    // Where every slot still has its place and size, the changed ones are copied over their old
    // triangles; otherwise the list is put together again from the first slot that moved.
    bool inPlace = _assembledCount == _submitted && _sprites.Batches().size() > 0;
    // A slot that went from 6 vertices to 12 would push all later ones along, and one with another
    // look would need other runs.
    for (size_t i = 0; i < _submitted && inPlace; ++i) {
        const Slot& s = _slots[i];
        if (s.changed && (s.sprites.Vertices().size() != s.assembledCount ||
                          !SpriteList::SameLook(s.sprites.FirstRun(), s.assembledRun)))
            inPlace = false;
    }
    size_t first = SIZE_MAX, end = 0;
    if (inPlace) {
        for (size_t i = 0; i < _submitted; ++i) {
            Slot& s = _slots[i];
            if (!s.changed) continue;
            PLATFORM_ASSERT(s.offset + s.sprites.Vertices().size() <= _sprites.Vertices().size(),
                            "ui draw list: a slot rewritten in place would run past the assembled triangles");
            _sprites.Overwrite(s.offset, s.sprites);
            first = std::min(first, s.offset);
            end = std::max(end, s.offset + s.assembledCount);
            s.changed = false;
        }
    } else {
        _sprites.Clear();
        for (size_t i = 0; i < _submitted; ++i) {
            Slot& s = _slots[i];
            const size_t offset = _sprites.Vertices().size();
            // Everything from the first new or moved slot on counts as changed. With slots of 6, 6
            // and 6 vertices where the second grows to 12, first is 6 and end is 24.
            if (first == SIZE_MAX && (s.changed || s.offset != offset || i >= _assembledCount))
                first = offset;
            s.offset = offset;
            s.assembledCount = s.sprites.Vertices().size();
            s.assembledRun = s.sprites.FirstRun();
            s.changed = false;
            _sprites.Append(s.sprites);
        }
        end = _sprites.Vertices().size();
        // Nothing moved, as when the last commands just fell away, so the range is empty.
        if (first == SIZE_MAX) first = end;
    }
    _assembledCount = _submitted;
    _assembled = true;
    if (first >= end) return;
    if (_changes.count == 0) {
        _changes = {first, end - first};
    } else {
        // One range has to cover both, with whatever lies between: 0 to 6 and 18 to 24 become 0 to
        // 24.
        const size_t from = std::min(_changes.first, first);
        const size_t to = std::max(_changes.first + _changes.count, end);
        _changes = {from, to - from};
    }
}

VertexRange UiDrawList::TakeChanges() {
    // Has to come first, since assembling is what fills _changes.
    const SpriteList& sprites = Sprites();
    VertexRange taken = _allChanged ? VertexRange{0, sprites.Vertices().size()} : _changes;
    // Nothing past the end of this frame's list is drawn.
    taken.first = std::min(taken.first, sprites.Vertices().size());
    // In a list of 18 vertices, a range of 12 from 12 on is cut to 6.
    taken.count = std::min(taken.count, sprites.Vertices().size() - taken.first);
    _changes = {};
    _allChanged = false;
    return taken;
}

SpriteVertex UiDrawList::At(const UiDrawCommand& c, Vector2 p) const {
    // Texture coordinates follow the position inside the rectangle; images are stored top row first.
    const Vector2 local =
        c.rect.size.x > 0 && c.rect.size.y > 0 ? (p - c.rect.min) / c.rect.size : Vector2(0.0f);
    // With a uv covering the whole image, the bottom edge has local y 0 and so gets v 1, the
    // image's last row.
    const Vector2 uv = c.uv.min + local * c.uv.size;
    return {Vector3(p, 0.0f), Vector2(uv.x, 1.0f - uv.y), c.color};
}

Vector2 UiDrawList::Boundary(const UiDrawCommand& c, float angle) const {
    const Vector2 half = c.rect.size * 0.5f, centre = c.rect.Center();
    const Vector2 dir(std::cos(angle), std::sin(angle));
    // Scaling by both halves makes an ellipse of a rectangle that is not square.
    if (c.shape == ImageShape::Circle) return centre + dir * half;
    // A rectangle's edge in that direction: the square-ish sweep of a radial fill.
    const float sx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    const float sy = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    // The nearer edge wins. In a 100 by 50 rectangle at 45 degrees, sx is about 70.7 and sy about
    // 35.4, so the ray ends on the top edge, 25 right of the centre and 25 above it.
    return centre + dir * std::min(sx, sy);
}

void UiDrawList::Fan(SpriteList& out, const UiDrawCommand& c, Vector2 centre, const Vector2* outline,
                     int count, bool closed) {
    const SpriteVertex middle = At(c, centre);
    // A closed outline has an edge from its last point back to the first, which the modulo below
    // reaches; an open one stops at its last point.
    const int edges = closed ? count : count - 1;
    for (int i = 0; i < edges; ++i)
        out.Triangle(middle, At(c, outline[i]), At(c, outline[(i + 1) % count]), c.texture);
}

void UiDrawList::Shape(SpriteList& out, const UiDrawCommand& c) {
    if (c.rect.size.x <= 0 || c.rect.size.y <= 0) return;
    const Vector2 lo = c.rect.min, hi = c.rect.Max(), centre = c.rect.Center();
    if (c.radial) {
        const float amount = Clamp01(c.fillAmount);
        if (amount <= 0) return;
        // Steps follow the swept share: a quarter takes 12, and tiny amounts still get 2.
        const int steps = std::max(2, static_cast<int>(std::ceil(amount * kCircleSteps)));
        // A clockwise sweep is negative: half a turn from the top runs from pi / 2 to -pi / 2,
        // through the right side.
        const float start = OriginAngle(c.fillOrigin),
                    sweep = amount * 2 * kPi * (c.fillClockwise ? -1.0f : 1.0f);
        // The loop writes steps + 1 points, 49 for a full turn, so steps itself must be a valid
        // index.
        PLATFORM_ASSERT(static_cast<size_t>(steps) < std::size(_outline),
                        "ui draw list: an arc outgrew the outline");
        for (int i = 0; i <= steps; ++i)
            _outline[i] = Boundary(c, start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        Fan(out, c, centre, _outline, steps + 1, false);
        return;
    }
    if (c.shape == ImageShape::Circle) {
        // Stops one short of the full turn; the closed fan joins the last point to the first.
        for (int i = 0; i < kCircleSteps; ++i)
            _outline[i] = Boundary(c, 2 * kPi * static_cast<float>(i) / kCircleSteps);
        Fan(out, c, centre, _outline, kCircleSteps, true);
        return;
    }
    // Held to half the shorter side so the corner centres cannot cross: in a 100 by 40 rectangle,
    // a radius of 30 becomes 20.
    const float radius = c.shape == ImageShape::RoundedRect
                             ? std::min(c.cornerRadius, std::min(c.rect.size.x, c.rect.size.y) * 0.5f)
                             : 0.0f;
    // Plain rectangles and barely rounded ones take two triangles instead of the fan's 36.
    if (radius <= 0.5f) {
        const SpriteVertex a = At(c, lo), b = At(c, {hi.x, lo.y}), d = At(c, hi), e = At(c, {lo.x, hi.y});
        out.Triangle(a, b, d, c.texture);
        out.Triangle(a, d, e, c.texture);
        return;
    }
    // Counter-clockwise from the upper right, so corner k sweeps the quarter turn that starts at k
    // times 90 degrees.
    const Vector2 corners[4] = {{hi.x - radius, hi.y - radius},
                                {lo.x + radius, hi.y - radius},
                                {lo.x + radius, lo.y + radius},
                                {hi.x - radius, lo.y + radius}};
    int n = 0;
    for (int k = 0; k < 4; ++k) {
        for (int s = 0; s <= kCornerSteps; ++s) {
            // Corner 1 ends at pi and corner 2 begins there, so the fan's edge between those two
            // points is the rectangle's straight left side.
            const float a = kPi / 2 * (static_cast<float>(k) + static_cast<float>(s) / kCornerSteps);
            _outline[n++] = corners[k] + radius * Vector2(std::cos(a), std::sin(a));
        }
    }
    Fan(out, c, centre, _outline, n, true);
}

void UiDrawList::Text(SpriteList& out, const UiDrawCommand& c) {
    if (!_font || c.text.empty()) return;
    TextPlane plane;
    plane.origin = Vector3(c.textOrigin, 0.0f);
    // Without a width of its own, the text's measured size serves as the block its lines are
    // aligned in.
    const Vector2 block = c.textSize.x > 0 ? c.textSize : _font->Measure(c.text, c.fontSize);
    LayoutText(out, *_font, _atlasTexture, c.text, c.fontSize, HorizontalAlign(c.alignment), block, plane,
               c.color, c.outlineWidth, c.outlineColor);
}

}  // namespace Platform
