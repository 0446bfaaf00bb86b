// SpriteList: one frame's alpha-blended triangles grouped into runs by texture; its storage is kept
// from frame to frame so a steady frame allocates nothing.
#pragma once

#include <vector>

#include "platform/render/render_backend.h"

namespace Platform {

class SpriteList {
public:
    void Clear() {
        _vertices.clear();
        _batches.clear();
    }
    bool Empty() const { return _vertices.empty(); }
    void Reserve(size_t vertices) { _vertices.reserve(vertices); }

    void Triangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c, uint32_t texture);
    // Corners counter-clockwise from the bottom left; uv likewise.
    void Quad(const Vector3 corners[4], const Vector2 uv[4], Color color, uint32_t texture);

    const std::vector<SpriteVertex>& Vertices() const { return _vertices; }
    const std::vector<SpriteBatch>& Batches() const { return _batches; }

private:
    std::vector<SpriteVertex> _vertices;
    std::vector<SpriteBatch> _batches;
};

}  // namespace Platform
