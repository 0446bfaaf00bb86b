// Layers: the running engine's table of layer names (index 0..31) and masks built from names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Platform {

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;

    // Names a layer; false (and an error logged) when the index is out of range or the name is
    // already used by another index. Naming a layer again with its own name is allowed.
    static bool Define(int index, std::string_view name);
    // Names the lowest unnamed layer; returns its index, the existing index for a known name,
    // or -1 when all layers are named.
    static int Add(std::string_view name);
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or an index out of range.
    static const std::string& LayerToName(int layer);
    // Bits of the named layers; unknown names add nothing.
    static int32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace Platform
