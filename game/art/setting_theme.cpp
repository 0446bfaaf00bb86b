// Setting palettes: cool white-blue snow everywhere, each place with its own sky, light and stone.
#include "game/art/setting_theme.h"

#include <array>

namespace Game {
namespace {

const std::array<SettingTheme, 5> kThemes = {{
    // Snow: pines and drifts under a pale blue sky.
    {{0.9f, 0.95f, 1.0f, 1},
     {0.86f, 0.92f, 0.98f, 1},
     {0.7f, 0.84f, 0.96f, 1},
     {1.0f, 0.97f, 0.92f, 1},
     {0.5f, 0.56f, 0.68f, 1},
     {0.97f, 0.98f, 1.0f, 1},
     {0.2f, 0.5f, 0.36f, 1},
     {0.14f, 0.36f, 0.27f, 1},
     {0.9f, 0.25f, 0.22f, 1}},
    // SharpRocks: dark angular stone under a cold grey sky.
    {{0.86f, 0.9f, 0.96f, 1},
     {0.76f, 0.8f, 0.88f, 1},
     {0.62f, 0.69f, 0.8f, 1},
     {0.95f, 0.95f, 1.0f, 1},
     {0.46f, 0.5f, 0.62f, 1},
     {0.94f, 0.96f, 1.0f, 1},
     {0.3f, 0.31f, 0.37f, 1},
     {0.19f, 0.2f, 0.25f, 1},
     {0.35f, 0.45f, 0.75f, 1}},
    // Crystals: blue-violet clusters in a lavender light.
    {{0.9f, 0.91f, 1.0f, 1},
     {0.84f, 0.83f, 0.98f, 1},
     {0.78f, 0.74f, 0.98f, 1},
     {0.96f, 0.92f, 1.0f, 1},
     {0.52f, 0.5f, 0.72f, 1},
     {0.93f, 0.95f, 1.0f, 1},
     {0.48f, 0.46f, 0.98f, 1},
     {0.62f, 0.3f, 0.9f, 1},
     {0.55f, 0.35f, 0.95f, 1}},
    // StoneHenge: grey standing stones in a warm evening light.
    {{0.92f, 0.94f, 0.97f, 1},
     {0.86f, 0.88f, 0.88f, 1},
     {0.98f, 0.82f, 0.7f, 1},
     {1.0f, 0.9f, 0.78f, 1},
     {0.52f, 0.5f, 0.6f, 1},
     {0.97f, 0.97f, 1.0f, 1},
     {0.58f, 0.58f, 0.6f, 1},
     {0.42f, 0.42f, 0.46f, 1},
     {0.3f, 0.55f, 0.4f, 1}},
    // RoundRocks: smooth warm boulders under a peach sky.
    {{0.95f, 0.94f, 0.96f, 1},
     {0.93f, 0.88f, 0.84f, 1},
     {0.98f, 0.86f, 0.76f, 1},
     {1.0f, 0.93f, 0.82f, 1},
     {0.56f, 0.52f, 0.56f, 1},
     {0.98f, 0.97f, 0.98f, 1},
     {0.82f, 0.63f, 0.48f, 1},
     {0.66f, 0.48f, 0.37f, 1},
     {0.95f, 0.6f, 0.2f, 1}},
}};

}  // namespace

const SettingTheme& ThemeOf(LevelSetting setting) {
    const auto index = static_cast<size_t>(setting);
    return kThemes[index < kThemes.size() ? index : 0];
}

}  // namespace Game
