// Material: how a surface is shaded (lit, unlit, transparent) and its named colour properties.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace Platform {

enum class ShadingMode : uint8_t { Lit, Unlit, Transparent };

class Material {
public:
    // The main colour's property name.
    static constexpr std::string_view kColor = "_Color";

    explicit Material(ShadingMode mode = ShadingMode::Lit, Color color = {1, 1, 1, 1});
    static std::shared_ptr<Material> Lit(Color color);
    static std::shared_ptr<Material> Unlit(Color color);
    static std::shared_ptr<Material> Transparent(Color color);

    ShadingMode Mode() const { return _mode; }
    void SetMode(ShadingMode mode) { _mode = mode; }

    // Colours are kept exactly as given (values above 1 included); only the shader clamps them.
    void SetColor(std::string_view name, Color value);
    // White for a property never set.
    Color GetColor(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    Color MainColor() const { return _properties.front().value; }
    void SetMainColor(Color value) { _properties.front().value = value; }
    // What the main colour is multiplied by before it is drawn: a material fed raw 0-255 values
    // takes 1/255 and shows them as the colours they mean.
    float ColorScale() const { return _colorScale; }
    void SetColorScale(float scale) { _colorScale = scale; }
    // The main colour as drawn (scaled; still unclamped, the shader clamps).
    Color DisplayColor() const;

private:
    struct Property {
        std::string name;
        Color value;
    };
    ShadingMode _mode;
    float _colorScale = 1;
    std::vector<Property> _properties;  // "_Color" first, always present
};

}  // namespace Platform
