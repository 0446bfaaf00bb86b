// Layers: a fixed array of 32 names per engine, with the engine's built-in ones preset.
#include "platform/physics/layers.h"

#include <array>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace Platform {
namespace {

// Keeps 32 layer names per engine and turns names into indices and bit masks. Names and
// WritableNames both reach the running engine's table, but with no engine running reads fall back
// to the built-in names while writes fail. NameToLayer does the searching for Define, Add and
// GetMask; the first two rely on it to keep a name on one index. Slots left empty here, such as 3,
// count as unnamed.
struct LayerNames {
    std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
};

// Each engine names its own layers; with none running only the built-in names are known.
const std::array<std::string, Layers::Count>& Names() {
    if (Engine* engine = Engine::Current()) return engine->Owned<LayerNames>().names;
    static const LayerNames builtIn;
    return builtIn.names;
}

std::array<std::string, Layers::Count>* WritableNames(std::string_view name) {
    if (Engine* engine = Engine::Current()) return &engine->Owned<LayerNames>().names;
    Log::Error("Layer '" + std::string(name) + "' cannot be named with no engine running");
    return nullptr;
}

}  // namespace

bool Layers::Define(int index, std::string_view name) {
    if (index < 0 || index >= Count || name.empty()) {
        Log::Error("Layer " + std::to_string(index) + " '" + std::string(name) + "' cannot be defined");
        return false;
    }
    const int existing = NameToLayer(name);
    // Repeating a layer's own name passes; a new name for an already named layer overwrites the
    // old one.
    if (existing >= 0 && existing != index) {
        Log::Error("Layer name '" + std::string(name) + "' is already layer " + std::to_string(existing));
        return false;
    }
    auto* names = WritableNames(name);
    if (!names) return false;
    (*names)[static_cast<size_t>(index)] = std::string(name);
    return true;
}

int Layers::Add(std::string_view name) {
    if (const int existing = NameToLayer(name); existing >= 0) return existing;
    auto* names = WritableNames(name);
    if (!names) return -1;
    // In a fresh engine the first new name gets 8 and the next one 9.
    for (int i = 8; i < Count; ++i)  // 0..7 are the engine's own, as is customary
        if ((*names)[static_cast<size_t>(i)].empty()) {
            (*names)[static_cast<size_t>(i)] = std::string(name);
            return i;
        }
    Log::Error("No free layer for '" + std::string(name) + "'");
    return -1;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty text, so without this an empty name would match one of them, such
    // as slot 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= Count) return none;
    // Refers into the live table: renaming the layer later changes the text behind this reference.
    return Names()[static_cast<size_t>(layer)];
}

int32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned, so layer 31 can be shifted into the top bit. With the preset names, "Default" and
    // "Water" give 1 | 16 = 17.
    uint32_t mask = 0;
    for (std::string_view n : names)
        if (const int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return static_cast<int32_t>(mask);
}

}  // namespace Platform
