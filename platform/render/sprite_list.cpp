// SpriteList: appends triangles, extending the last run when the texture is the same.
#include "platform/render/sprite_list.h"

namespace Platform {

void SpriteList::Triangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c,
                          uint32_t texture) {
    if (_batches.empty() || _batches.back().texture != texture)
        _batches.push_back({texture, static_cast<uint32_t>(_vertices.size()), 0});
    _vertices.push_back(a);
    _vertices.push_back(b);
    _vertices.push_back(c);
    _batches.back().count += 3;
}

void SpriteList::Quad(const Vector3 corners[4], const Vector2 uv[4], Color color, uint32_t texture) {
    const SpriteVertex v0{corners[0], uv[0], color}, v1{corners[1], uv[1], color},
        v2{corners[2], uv[2], color}, v3{corners[3], uv[3], color};
    Triangle(v0, v1, v2, texture);
    Triangle(v0, v2, v3, texture);
}

}  // namespace Platform
