// Material: colour properties by name, looked up without building strings so per-frame sets cost nothing.
#include "platform/render/material.h"

namespace Platform {

// Keeps named colours in a short list that is searched from the front. The constructor puts the
// main colour in first and later names are appended behind it, which lets the main colour be read
// and set without a search.
Material::Material(ShadingMode mode, Color color) : _mode(mode) {
    _properties.push_back({std::string(kColor), color});
}

std::shared_ptr<Material> Material::Lit(Color color) {
    return std::make_shared<Material>(ShadingMode::Lit, color);
}
std::shared_ptr<Material> Material::Unlit(Color color) {
    return std::make_shared<Material>(ShadingMode::Unlit, color);
}
std::shared_ptr<Material> Material::Transparent(Color color) {
    return std::make_shared<Material>(ShadingMode::Transparent, color);
}

void Material::SetColor(std::string_view name, Color value) {
    for (Property& p : _properties) {
        if (p.name == name) {
            p.value = value;
            return;
        }
    }
    _properties.push_back({std::string(name), value});
}

Color Material::GetColor(std::string_view name) const {
    for (const Property& p : _properties)
        if (p.name == name) return p.value;
    // This looks the same as a property really set to white; HasColor tells them apart.
    return {1, 1, 1, 1};
}

Color Material::DisplayColor() const {
    const Color c = MainColor();
    // Alpha is scaled too: at 1/255 an alpha of 255 becomes 1, while an alpha of 1 nearly
    // vanishes.
    return {c.r * _colorScale, c.g * _colorScale, c.b * _colorScale, c.a * _colorScale};
}

bool Material::HasColor(std::string_view name) const {
    for (const Property& p : _properties)
        if (p.name == name) return true;
    return false;
}

}  // namespace Platform
