// HudTextures: hands the renderer each picture's painting (it paints when the picture is first needed, onto
// pages the HUD's pictures share) and keeps the ids.
#include "game/art/hud_textures.h"

#include <algorithm>

#include "platform/render/painter.h"
#include "platform/render/renderer.h"

namespace Game {

using Platform::Paint;
using Platform::Painter;

Platform::Sprite HudTextures::Paint(std::string name, int width, int height, float designWidth,
                                    std::function<void(Painter&)> paint) {
    Platform::Sprite sprite;
    sprite.name = std::move(name);
    Platform::Renderer* renderer = Platform::Renderer::Current();
    // Headless, nothing is ever shown: the pictures keep their names and cost nothing.
    if (!renderer || !renderer->PicturesShown()) return sprite;
    if (_renderer && _renderer != renderer) _textures.clear();  // the old renderer took its textures along
    _renderer = renderer;
    // Painted when the renderer first needs it: most of the HUD's pictures are not on screen at start.
    // The HUD's pictures live and go together, so they share pages.
    sprite.texture = renderer->CreatePaintedPicture(std::max(1, width), std::max(1, height),
                                                    [width, height, designWidth, paint = std::move(paint)] {
                                                        Painter painter(width, height, designWidth);
                                                        paint(painter);
                                                        return painter.Pixels();
                                                    });
    _textures.push_back(sprite.texture);
    return sprite;
}

void HudTextures::OnDestroy() {
    Platform::Renderer* renderer = Platform::Renderer::Current();
    if (renderer && renderer == _renderer)
        for (uint32_t id : _textures) renderer->DestroyTexture(id);
    _textures.clear();
}

}  // namespace Game
