// SkinLook: how one skin dresses a fighter; the fighter's model and the store card are drawn from it.
#pragma once

#include <string>

#include "platform/engine/math.h"

namespace Game {

// The piece a skin adds on top of the fighter's head, so a skin reads at thumbnail size.
enum class Accessory {
    None,
    BobbleHat,
    Helmet,
    Crown,
    Horns,
    Headphones,
    TopHat,
    Cap,
    Antlers,
    Halo,
    Earmuffs,
    WizardHat,
    Propeller,
    Bow,
    Mohawk,
    Bunny,
};

struct SkinLook {
    std::string name;
    Platform::Color jacket;    // body
    Platform::Color trousers;  // legs
    Platform::Color hat;       // the hat every fighter wears under its accessory
    Platform::Color scarf;
    Platform::Color face{1.0f, 0.86f, 0.74f, 1.0f};
    Accessory accessory = Accessory::None;
    Platform::Color accessoryColor{1, 1, 1, 1};
    // Legendary skins look special: gold trim, a glow and a few sparkles.
    bool legendary = false;
};

}  // namespace Game
