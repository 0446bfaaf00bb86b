// The props the environments are made of, each standing on y = 0 at its node, about `size` tall.
#pragma once

#include <cstdint>

#include "game/art/look_parts.h"
#include "game/art/setting_theme.h"

namespace Game::Props {

void Pine(Platform::Node& at, float size, const SettingTheme& theme, Paint& paint);
void Drift(Platform::Node& at, float size, const SettingTheme& theme, Paint& paint);
void SharpRock(Platform::Node& at, float size, uint32_t seed, const SettingTheme& theme, Paint& paint);
void CrystalCluster(Platform::Node& at, float size, uint32_t seed, const SettingTheme& theme, Paint& paint);
// Two uprights and a lintel across them.
void Trilithon(Platform::Node& at, float size, const SettingTheme& theme, Paint& paint);
void StandingStone(Platform::Node& at, float size, uint32_t seed, const SettingTheme& theme, Paint& paint);
void Boulder(Platform::Node& at, float size, uint32_t seed, const SettingTheme& theme, Paint& paint);
// A wide, low mound far away: the horizon.
void Hill(Platform::Node& at, float size, const Platform::Color& color, Paint& paint);

}  // namespace Game::Props
