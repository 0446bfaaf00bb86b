// The palette of each of the five settings: what the ground, the sky, the light, the obstacles'
// trims and the props are tinted with.
#pragma once

#include "game/core/game_enums.h"
#include "platform/engine/math.h"

namespace Game {

struct SettingTheme {
    Platform::Color ground;   // the field's snow
    Platform::Color terrain;  // the land around it
    Platform::Color sky;
    Platform::Color sun;
    Platform::Color ambient;
    Platform::Color snow;    // snowmen and snow walls
    Platform::Color accent;  // the setting's own material: rock, crystal, stone, boulder
    Platform::Color accentDark;
    Platform::Color trim;  // a snowman's hat and scarf
};

const SettingTheme& ThemeOf(LevelSetting setting);

}  // namespace Game
