// The 25 authored levels: how many bots, fighters, obstacles on each half and holes each one gets.
#pragma once

#include <array>

namespace Game::LevelTables {

inline constexpr int kLevels = 25;
inline constexpr int kSettings = 5;  // one environment per LevelSetting

// Index = level index; level = index + 1; every fifth level is a boss level.
inline constexpr std::array<int, kLevels> kBots = {2, 3, 4, 5, 1, 4, 5, 6, 6, 1, 4, 4, 4,
                                                   4, 1, 3, 4, 5, 5, 2, 6, 4, 5, 6, 3};
inline constexpr std::array<int, kLevels> kCharacters = {1, 2, 2, 2, 2, 2, 3, 3, 3, 2, 2, 2, 2,
                                                         2, 1, 1, 2, 3, 2, 2, 3, 2, 3, 3, 3};
inline constexpr std::array<int, kLevels> kObstaclesForEnemies = {0, 0, 1, 1, 1, 1, 1, 2, 2, 1, 1, 2, 1,
                                                                  1, 0, 0, 1, 1, 2, 2, 2, 1, 1, 2, 1};
inline constexpr std::array<int, kLevels> kObstaclesForCharacters = {0, 0, 0, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1,
                                                                     1, 0, 1, 0, 1, 2, 2, 1, 1, 1, 2, 2};
inline constexpr std::array<int, kLevels> kHoles = {0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 1, 1, 1,
                                                    1, 1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 1};

}  // namespace Game::LevelTables
