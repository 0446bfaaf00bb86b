// HudTextures: paints into a buffer, hands it to the renderer (which keeps a copy) and keeps the id.
#include "game/content/hud/hud_textures.h"

#include "game/content/hud/painter.h"
#include "platform/render/renderer.h"

namespace Game {

Platform::Sprite HudTextures::Paint(std::string name, int width, int height, float designWidth,
                                    const std::function<void(Painter&)>& paint) {
    Platform::Sprite sprite;
    sprite.name = std::move(name);
    Platform::Renderer* renderer = Platform::Renderer::Current();
    if (!renderer) return sprite;
    if (_renderer && _renderer != renderer) _textures.clear();  // the old renderer took its textures along
    _renderer = renderer;
    Painter painter(width, height, designWidth);
    paint(painter);
    const std::vector<uint8_t> pixels = painter.Pixels();
    sprite.texture = renderer->CreateTexture(painter.Width(), painter.Height(), pixels.data());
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
