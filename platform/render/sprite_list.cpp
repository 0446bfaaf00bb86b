// SpriteList: appends triangles, extending the last run when texture and clip are the same.
#include "platform/render/sprite_list.h"

#include <algorithm>

#include "platform/engine/assert.h"

namespace Platform {

// Packs triangles into one vertex array and describes it by runs, each with a start, a count and
// the texture and clip it draws with. Triangle, and Quad through it, ask RunFor for the run to
// grow; Append joins whole lists by the same comparison. RunFor has to come before the vertices
// are pushed, because a new run starts at the vertex count of that moment.
SpriteBatch& SpriteList::RunFor(uint32_t texture) {
    SpriteBatch wanted;
    wanted.texture = texture;
    wanted.first = static_cast<uint32_t>(_vertices.size());
    wanted.clipped = _clipped;
    wanted.clip = _clip;
    if (_batches.empty() || !SameLook(_batches.back(), wanted)) _batches.push_back(wanted);
    return _batches.back();
}

void SpriteList::Triangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c,
                          uint32_t texture) {
    SpriteBatch& run = RunFor(texture);
    _vertices.push_back(a);
    _vertices.push_back(b);
    _vertices.push_back(c);
    run.count += 3;
}

void SpriteList::Quad(const Vector3 corners[4], const Vector2 uv[4], Color color, uint32_t texture) {
    const SpriteVertex v0{corners[0], uv[0], color}, v1{corners[1], uv[1], color},
        v2{corners[2], uv[2], color}, v3{corners[3], uv[3], color};
    Triangle(v0, v1, v2, texture);
    Triangle(v0, v2, v3, texture);
}

void SpriteList::Append(const SpriteList& other) {
    const auto base = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), other._vertices.begin(), other._vertices.end());
    for (SpriteBatch b : other._batches) {
        if (!_batches.empty() && SameLook(_batches.back(), b)) {
            _batches.back().count += b.count;
        } else {
            // Run starts count from the other list's first vertex: a run at 6 appended after 30
            // vertices starts at 36.
            b.first += base;
            _batches.push_back(b);
        }
    }
}

void SpriteList::Overwrite(size_t at, const SpriteList& other) {
    PLATFORM_ASSERT(at + other._vertices.size() <= _vertices.size(),
                    "sprite list: an overwrite runs past the end");
    std::copy(other._vertices.begin(), other._vertices.end(),
              _vertices.begin() + static_cast<std::ptrdiff_t>(at));
}

void SpriteList::Repeat(size_t first, size_t count, Vector3 shift, Color color, uint32_t texture) {
    if (count == 0) return;
    RunFor(texture);
    for (size_t i = 0; i < count; ++i) {
        SpriteVertex v = _vertices[first + i];  // a copy: the push may move the storage
        v.position += shift;
        v.color = color;
        _vertices.push_back(v);
    }
    // The last run is the right one, since RunFor above either matched it or added it.
    _batches.back().count += static_cast<uint32_t>(count);
}

void SpriteList::MoveTailBefore(size_t first, size_t count) {
    const auto begin = _vertices.begin() + static_cast<std::ptrdiff_t>(first);
    // Both groups keep their inner order: with first 0 and count 3, vertices a b c d e f become d
    // e f a b c.
    std::rotate(begin, _vertices.end() - static_cast<std::ptrdiff_t>(count), _vertices.end());
}

}  // namespace Platform
