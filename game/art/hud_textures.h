// HudTextures: the textures the HUD paints for itself, made through the renderer and released with the HUD.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/image.h"

namespace Platform {
class Painter;
class Renderer;
}  // namespace Platform

namespace Game {

class HudTextures : public Platform::Component {
public:
    // A sprite of a width x height texture painted by `paint` into a design space `designWidth` wide,
    // when the renderer first needs its pixels (so `paint` keeps what it draws from by value).
    // Without a running renderer nothing is painted and the sprite is a plain white rectangle, so a
    // headless layout costs no painting.
    Platform::Sprite Paint(std::string name, int width, int height, float designWidth,
                           std::function<void(Platform::Painter&)> paint);

    int TextureCount() const { return static_cast<int>(_textures.size()); }

    void OnDestroy() override;

private:
    // The renderer that holds the textures; they are released only there, and only while it runs.
    Platform::Renderer* _renderer = nullptr;
    std::vector<uint32_t> _textures;
};

}  // namespace Game
