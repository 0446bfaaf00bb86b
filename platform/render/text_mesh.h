// TextMesh: a text set in the world at its node, turned to face the camera (a boss's hit counter).
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/render_registry.h"

namespace Platform {

enum class TextAlignment : uint8_t { Left, Center, Right };

class TextMesh : public Component, public RenderListEntry {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);

    Color color{1, 1, 1, 1};
    // World units per line of text.
    float characterSize = 0.5f;
    // Pixel size the glyphs are rasterised at: sharper when larger.
    int fontSize = 64;
    TextAlignment alignment = TextAlignment::Center;
    // Off: the text lies in the node's xy plane, facing along the node's -z.
    bool faceCamera = true;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;  // in raster pixels

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _text;
};

}  // namespace Platform
