// SpriteList: one frame's alpha-blended triangles grouped into runs by texture and clip; its storage
// is kept from frame to frame so a steady frame allocates nothing.
#pragma once

#include <vector>

#include "platform/render/render_backend.h"

namespace Platform {

class SpriteList {
public:
    void Clear() {
        _vertices.clear();
        _batches.clear();
        _clipped = false;
    }
    bool Empty() const { return _vertices.empty(); }
    void Reserve(size_t vertices) { _vertices.reserve(vertices); }

    // The triangles added from now on draw only inside `clip` (or everywhere, unclipped).
    void SetClip(bool clipped, ClipRect clip = {}) {
        _clipped = clipped;
        _clip = clip;
    }
    void Triangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c, uint32_t texture);
    // Corners counter-clockwise from the bottom left; uv likewise.
    void Quad(const Vector3 corners[4], const Vector2 uv[4], Color color, uint32_t texture);

    // Appends another list's triangles, joining the last run when texture and clip are the same.
    void Append(const SpriteList& other);
    // Copies `other`'s vertices over this list's from `at` on; the runs stay as they are, so `other`
    // must fit and draw like the vertices it replaces.
    void Overwrite(size_t at, const SpriteList& other);
    // The texture and clip of the first run (a list made for one widget has only one run).
    SpriteBatch FirstRun() const { return _batches.empty() ? SpriteBatch{} : _batches.front(); }
    // Whether two runs draw alike (texture and clip), wherever they start.
    static bool SameLook(const SpriteBatch& a, const SpriteBatch& b) {
        return a.texture == b.texture && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
    }
    // Appends `count` vertices from `first` again, moved by `shift` and recoloured (text outlines).
    void Repeat(size_t first, size_t count, Vector3 shift, Color color, uint32_t texture);
    // Moves the vertices from `first` to the end so that the last `count` of them come first: what was
    // appended last is drawn first. The vertices must share one run.
    void MoveTailBefore(size_t first, size_t count);

    const std::vector<SpriteVertex>& Vertices() const { return _vertices; }
    const std::vector<SpriteBatch>& Batches() const { return _batches; }

private:
    // The run the next triangles go to: the last one, or a new one if texture or clip differ.
    SpriteBatch& RunFor(uint32_t texture);

    std::vector<SpriteVertex> _vertices;
    std::vector<SpriteBatch> _batches;
    bool _clipped = false;
    ClipRect _clip;
};

}  // namespace Platform
