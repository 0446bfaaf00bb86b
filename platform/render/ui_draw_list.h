// UiDrawList: the sink the UI paints into each frame; turns its shapes and texts into screen-space
// triangles drawn over the scene, keeping what it made of each command until the command changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/font/font.h"
#include "platform/render/sprite_list.h"
#include "platform/ui/ui_draw_sink.h"

namespace Platform {

// A run of vertices, [first, first + count).
struct VertexRange {
    size_t first = 0;
    size_t count = 0;
};

// Whoever keeps pictures on shared pages: a sprite names a picture, drawn from its page.
class PicturePages {
public:
    virtual ~PicturePages() = default;
    // The page holding picture `texture` and the picture's rectangle in the page's coordinates;
    // false when `texture` names no such picture. The picture counts as shown from then on.
    virtual bool PagePlace(uint32_t texture, uint32_t& page, UiRect& place) = 0;
};

class UiDrawList : public UiDrawSink {
public:
    UiDrawList();

    bool Draws() const override { return _drawing; }
    // The renderer says whether its backend draws at all; headless, the UI submits nothing.
    void SetDrawing(bool drawing) { _drawing = drawing; }
    void BeginFrame() override;
    void Submit(const UiDrawCommand& command) override;
    // Before the first frame the renderer tells the list which texture holds the font's atlas.
    void SetFont(Font* font, uint32_t atlasTexture) {
        _font = font;
        _atlasTexture = atlasTexture;
        Clear();
    }

    // Where pictures on shared pages lie; without, every texture id is drawn as it is.
    void SetPictures(PicturePages* pages) { _pages = pages; }

    // Forgets every command and its triangles.
    void Clear();
    // The frame's triangles, in the order the commands came.
    const SpriteList& Sprites();
    int CommandCount() const { return static_cast<int>(_submitted); }
    // How many of this frame's commands differed from the last frame's and were made again.
    int RebuiltCount() const { return _rebuilt; }
    // The part of Sprites() that differs from what was taken last time (all of it after
    // ForgetTaken()); taking it resets it.
    VertexRange TakeChanges();
    void ForgetTaken() { _allChanged = true; }

private:
    // One command as last submitted at its place in the frame, and its triangles.
    struct Slot {
        UiDrawCommand command;
        std::string text;              // the command's text points here
        uint64_t atlasGeneration = 0;  // texts: the atlas their glyphs were placed from
        SpriteList sprites;
        // Where its triangles were put in the frame's list, how many, drawn how.
        size_t offset = 0;
        size_t assembledCount = 0;
        SpriteBatch assembledRun;
        bool changed = true;  // made again since the frame's list was put together
    };

    bool SameAsBefore(const Slot& slot, const UiDrawCommand& command) const;
    void Make(Slot& slot);
    void Assemble();
    void Shape(SpriteList& out, const UiDrawCommand& c);
    void Text(SpriteList& out, const UiDrawCommand& c);
    // A point of the shape's outline in the direction `angle` (radians) from its centre.
    Vector2 Boundary(const UiDrawCommand& c, float angle) const;
    void Fan(SpriteList& out, const UiDrawCommand& c, Vector2 centre, const Vector2* outline, int count,
             bool closed);
    SpriteVertex At(const UiDrawCommand& c, Vector2 p) const;

    std::vector<Slot> _slots;
    size_t _submitted = 0;
    size_t _assembledCount = 0;  // how many slots the frame's list was assembled from
    bool _assembled = false;
    int _rebuilt = 0;
    SpriteList _sprites;
    VertexRange _changes;
    bool _allChanged = true;
    Font* _font = nullptr;
    uint32_t _atlasTexture = 0;
    PicturePages* _pages = nullptr;
    bool _drawing = true;
    Vector2 _outline[200];
};

}  // namespace Platform
