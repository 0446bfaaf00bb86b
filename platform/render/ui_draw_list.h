// UiDrawList: the sink the UI paints into each frame; turns its shapes and texts into screen-space
// triangles drawn over the scene.
#pragma once

#include "platform/render/font/font.h"
#include "platform/render/sprite_list.h"
#include "platform/ui/ui_draw_sink.h"

namespace Platform {

class UiDrawList : public UiDrawSink {
public:
    UiDrawList();
    void Submit(const UiDrawCommand& command) override;
    // Before the first frame the renderer tells the list which texture holds the font's atlas.
    void SetFont(Font* font, uint32_t atlasTexture) {
        _font = font;
        _atlasTexture = atlasTexture;
    }

    void Clear() {
        _sprites.Clear();
        _commands = 0;
    }
    const SpriteList& Sprites() const { return _sprites; }
    int CommandCount() const { return _commands; }

private:
    void Shape(const UiDrawCommand& c);
    void Text(const UiDrawCommand& c);
    // A point of the shape's outline in the direction `angle` (radians) from its centre.
    Vector2 Boundary(const UiDrawCommand& c, float angle) const;
    void Fan(const UiDrawCommand& c, Vector2 centre, const Vector2* outline, int count, bool closed);
    SpriteVertex At(const UiDrawCommand& c, Vector2 p) const;

    SpriteList _sprites;
    Font* _font = nullptr;
    uint32_t _atlasTexture = 0;
    int _commands = 0;
    Vector2 _outline[200];
};

}  // namespace Platform
