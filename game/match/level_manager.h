// LevelManager: builds a level from the authored tables (environment, bots, fighters, obstacles,
// holes) at the scene's points, and drops coins and keys on the field during play.
#pragma once

#include <vector>

#include "game/core/game_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"
#include "platform/engine/template.h"

namespace Game {

class BotController;
class CharacterController;
class Destructible;
class GameController;
class Hole;
class PickUp;

class LevelManager : public Platform::Component {
public:
    // A new pickup is tried this often during play.
    static constexpr float kPickupPeriod = 10.0f;
    // No pickup is added while this many lie on the field.
    static constexpr int kMaxPickupsOnField = 5;
    static constexpr int kKeysToUnlock = 3;
    // A pickup is a key when a uniform draw in [0, 1] reaches this (about one in ten).
    static constexpr float kKeyThreshold = 0.9f;

    LevelManager();

    // Set in the scene.
    std::vector<Platform::Ref<Platform::Node>> _startPointsForEnemies;     // one per bot, at least 6
    std::vector<Platform::Ref<Platform::Node>> _startPointsForCharacters;  // one per fighter, at least 3
    Platform::Ref<Platform::Node> _startPosForEnemies;                     // where new bots appear
    Platform::Ref<Platform::Node> _startPosForCharacters;                  // where new fighters appear
    std::vector<Platform::Ref<Platform::Node>> _enemiesPointsForObstacles;
    std::vector<Platform::Ref<Platform::Node>> _charactersPointsForObstacles;
    std::vector<Platform::Ref<Platform::Node>> _spawnPointsForCoins;
    std::vector<Platform::Ref<Platform::Node>> _spawnPointsForHoles;
    std::vector<Platform::Template<BotController>> _botPrefabs;  // the first one serves level 1
    // One fighter template per skin, indexed by the store's applied skin index.
    std::vector<Platform::Template<CharacterController>> _characterPrefabs;
    Platform::Ref<Platform::Node> _unTouchField;
    Platform::Template<PickUp> _coinPrefab;
    Platform::Template<PickUp> _keyPrefab;
    Platform::Template<Hole> _holePrefab;
    // The environment of each LevelSetting, by its value.
    std::vector<Platform::Template<Platform::Node>> _settings;
    std::vector<Platform::Template<Destructible>> _firstSettingObstacles;
    std::vector<Platform::Template<Destructible>> _secondSettingObstacles;
    std::vector<Platform::Template<Destructible>> _thirdSettingObstacles;
    std::vector<Platform::Template<Destructible>> _forthSettingObstacles;
    std::vector<Platform::Template<Destructible>> _fifthSettingObstacles;

    int LevelsCount() const { return static_cast<int>(_countOfBotsPerLevel.size()); }
    int SettingsCount() const { return static_cast<int>(_settings.size()); }
    // The environment instance now in the scene.
    Platform::Node* CurrentLevel() const { return _currnetLevel.Get(); }

    // Replaces the environment with the one of `setting`.
    void LoadLevel(LevelSetting setting);
    // Creates the bots, fighters, obstacles and holes of the saved level index.
    void SpawnEnemies();
    // A random obstacle template of the current setting; nullptr when the setting has none.
    const Platform::Template<Destructible>* SetObstacle() const;
    // Starts (every 10 s, the first at once) or stops the pickup spawn.
    void SpawnCoin(bool start);
    // One pickup spawn attempt.
    void StartSpawnCoinsAndKeys();
    void SetUnTouchField(const Platform::Vector3& position);

    // The authored tables, by level index.
    int BotsOnLevel(int levelIndex) const { return _countOfBotsPerLevel.at(static_cast<size_t>(levelIndex)); }
    int CharactersOnLevel(int levelIndex) const {
        return _countOfCharactersPerLevel.at(static_cast<size_t>(levelIndex));
    }
    int EnemyObstaclesOnLevel(int levelIndex) const {
        return _countOfObstaclesForEnemiesPerLevel.at(static_cast<size_t>(levelIndex));
    }
    int CharacterObstaclesOnLevel(int levelIndex) const {
        return _countOfObstaclesForCharactersPerLevel.at(static_cast<size_t>(levelIndex));
    }
    int HolesOnLevel(int levelIndex) const {
        return _countOfHolesForCharactersPerLevel.at(static_cast<size_t>(levelIndex));
    }
    static bool IsBossLevel(int levelIndex) { return (levelIndex + 1) % 5 == 0; }

private:
    // The saved level index, or the nearest authored one (with one warning) when it lies outside.
    int LevelIndexToBuild() const;
    // The applied skin, or skin 0 (with one warning) when no fighter template carries it.
    int SkinToWear() const;
    void SpawnBots(int levelIndex);
    void SpawnCharacters(int levelIndex);
    void SpawnObstacles(int count, const std::vector<Platform::Ref<Platform::Node>>& points,
                        bool forCharacters);
    void SpawnHoles(int count);
    // One line on what was built, for whoever reads the log.
    void LogBuiltLevel(const GameController& game, int level) const;
    // (x + a, 0, z + b) around `spot`, a and b drawn from [-1, 1].
    static Platform::Vector3 AroundSpot(const Platform::Node* spot);

    Platform::Ref<Platform::Node> _currnetLevel;
    std::vector<int> _countOfBotsPerLevel;
    std::vector<int> _countOfCharactersPerLevel;
    std::vector<int> _countOfObstaclesForEnemiesPerLevel;
    std::vector<int> _countOfObstaclesForCharactersPerLevel;
    std::vector<int> _countOfHolesForCharactersPerLevel;
};

}  // namespace Game
