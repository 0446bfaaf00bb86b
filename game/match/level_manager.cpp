// LevelManager: the environment, the spawning of a level from the tables, and the pickup drops.
#include "game/match/level_manager.h"

#include <algorithm>
#include <string>

#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "game/match/game_controller.h"
#include "game/match/level_tables.h"
#include "game/obstacles/destructible.h"
#include "game/obstacles/hole.h"
#include "game/obstacles/pick_up.h"
#include "game/store/store.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace Game {

namespace {
using Platform::Node;
using Platform::Vector3;

// Gives nullptr both for an index past the end and for a slot whose Ref is empty, so callers test
// a single result for either case.
const Node* PointAt(const std::vector<Platform::Ref<Node>>& points, size_t index) {
    return index < points.size() ? points[index].Get() : nullptr;
}

// Uses the drawn number directly as an index, so it relies on the upper bound of the integer Range
// being excluded: with 4 points the draw has to be 0 to 3.
const Node* RandomPoint(const std::vector<Platform::Ref<Node>>& points) {
    if (points.empty()) return nullptr;
    return PointAt(points, static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(points.size()))));
}

void MissingPoint(const char* field, size_t index) {
    Platform::Log::Error("LevelManager: " + std::string(field) + " has no point " + std::to_string(index));
}
}  // namespace

// The tables are copied into vectors, and LevelsCount() takes its answer from the bots' copy. The
// accessors read with at(), so a level index outside a table throws instead of reading past its
// end.
LevelManager::LevelManager()
    : _countOfBotsPerLevel(LevelTables::kBots.begin(), LevelTables::kBots.end()),
      _countOfCharactersPerLevel(LevelTables::kCharacters.begin(), LevelTables::kCharacters.end()),
      _countOfObstaclesForEnemiesPerLevel(LevelTables::kObstaclesForEnemies.begin(),
                                          LevelTables::kObstaclesForEnemies.end()),
      _countOfObstaclesForCharactersPerLevel(LevelTables::kObstaclesForCharacters.begin(),
                                             LevelTables::kObstaclesForCharacters.end()),
      _countOfHolesForCharactersPerLevel(LevelTables::kHoles.begin(), LevelTables::kHoles.end()) {}

// The old environment goes before the index is checked, so a setting without an entry in _settings
// leaves the scene with none and CurrentLevel() returns nullptr.
void LevelManager::LoadLevel(LevelSetting setting) {
    if (Node* current = _currnetLevel.Get()) Platform::Destroy(current);
    _currnetLevel.Reset();
    const int index = static_cast<int>(setting);
    if (index < 0 || index >= SettingsCount()) return;
    _currnetLevel = Platform::Ref<Node>(Platform::Instantiate(_settings[static_cast<size_t>(index)]));
}

int LevelManager::LevelIndexToBuild() const {
    const GameController* game = GameController::Instance();
    const int saved = game ? game->LevelIndex() : 0;
    if (saved >= 0 && saved < LevelsCount()) return saved;
    // With 25 levels a saved 30 becomes 24 and a saved -2 becomes 0. The clamp needs at least one
    // authored level, otherwise its upper bound would fall below its lower one.
    const int nearest = std::clamp(saved, 0, LevelsCount() - 1);
    WarnBadSavedValue("LevelIndex", std::to_string(saved), std::to_string(nearest));
    return nearest;
}

// A skin counts as wearable only if its index is in range and its template slot is filled. Skin 0
// is returned as the fallback without that test, so the caller has to make sure that the list is
// not empty.
int LevelManager::SkinToWear() const {
    const GameController* game = GameController::Instance();
    const Store* store = game ? game->GetStore() : nullptr;
    const int applied = store ? store->AppliedSkinIndex() : 0;
    if (applied >= 0 && applied < static_cast<int>(_characterPrefabs.size()) &&
        _characterPrefabs[static_cast<size_t>(applied)])
        return applied;
    WarnBadSavedValue("AppliedSkinIndex", std::to_string(applied), "skin 0");
    return 0;
}

// Spreads fighters and bots that appear at one spot. The height is 0 whatever the spot's own
// height, and without a spot the scatter is around the origin.
Vector3 LevelManager::AroundSpot(const Node* spot) {
    const Vector3 centre = spot ? spot->Position() : Vector3(0.0f);
    const float a = Platform::Random::Range(-1.0f, 1.0f);
    const float b = Platform::Random::Range(-1.0f, 1.0f);
    return {centre.x + a, 0.0f, centre.z + b};
}

// The Spawn helpers dereference the GameController without a test of their own, so the check here
// is what protects them. The level index is read once and handed on, which keeps all the counts on
// the same authored level and a bad saved value to one warning.
void LevelManager::SpawnEnemies() {
    GameController* game = GameController::Instance();
    if (!game) return;
    const int level = LevelIndexToBuild();
    SpawnBots(level);
    SpawnCharacters(level);
    SpawnObstacles(EnemyObstaclesOnLevel(level), _enemiesPointsForObstacles, false);
    SpawnObstacles(CharacterObstaclesOnLevel(level), _charactersPointsForObstacles, true);
    SpawnHoles(HolesOnLevel(level));
    // Comes last because the log line takes its counts from the lists that the calls above fill.
    LogBuiltLevel(*game, level);
}

// Bots, fighters, obstacles and holes are counted from the game's lists, not the tables, so an
// instance that could not be created shows up as a lower number. Level indices are printed from 1,
// and the setting is clamped to stay inside the five names.
void LevelManager::LogBuiltLevel(const GameController& game, int level) const {
    static constexpr const char* kSettingNames[] = {"Snow", "SharpRocks", "Crystals", "StoneHenge",
                                                    "RoundRocks"};
    const int setting = static_cast<int>(game.CurrentLevelSetting());
    const auto count = [](size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    Platform::Log::Info("Level " + std::to_string(game.CurrentLevel() + 1) + " built: authored level " +
                        std::to_string(level + 1) + ", setting " + kSettingNames[std::clamp(setting, 0, 4)] +
                        ", " + count(game.BotControllerList.size(), "bot", "bots") + ", " +
                        count(game.CharacterControllerList.size(), "fighter", "fighters") + ", " +
                        count(game.DestructibleEnemiesList.size(), "obstacle", "obstacles") +
                        " on the bots' half, " + std::to_string(game.DestructibleCharactersList.size()) +
                        " on the player's half, " + count(game.HolesList.size(), "hole", "holes") + ", " +
                        (IsBossLevel(level) ? "boss" : "no boss"));
}

// Works in two passes: the first creates the bots around the common spot, the second sends each
// one to its own start point.
void LevelManager::SpawnBots(int level) {
    GameController& game = *GameController::Instance();
    if (_botPrefabs.empty()) {
        Platform::Log::Error("LevelManager: no bot templates");
        return;
    }
    // One template for the whole level.
    const auto& drawn =
        _botPrefabs[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(_botPrefabs.size())))];
    // True for level indices 4, 9, 14 and so on: (4 + 1) % 5 is 0. The flag is applied to each bot
    // made for the level, and kBots gives level index 9 one bot but level index 19 two.
    const bool boss = IsBossLevel(level);
    for (int i = 0; i < BotsOnLevel(level); ++i) {
        // Level index 0 ignores the draw and uses the first template; later levels use the drawn
        // one for all their bots.
        const auto& tmpl = boss || level != 0 ? drawn : _botPrefabs[0];
        BotController* bot = Platform::Instantiate(tmpl);
        if (!bot) continue;
        game.BotControllerList.emplace_back(bot);
        if (boss) bot->SetBoss();
        bot->GetNode().SetPosition(AroundSpot(_startPosForEnemies.Get()));
    }
    // Points go by position in the list, not by creation attempt. If the second of three bots is
    // not created, the remaining two take points 0 and 1. Entries already in the list would take
    // the first points, so it should be empty when spawning begins.
    for (size_t i = 0; i < game.BotControllerList.size(); ++i) {
        BotController* bot = game.BotControllerList[i].Get();
        const Node* point = PointAt(_startPointsForEnemies, i);
        if (!point) MissingPoint("_startPointsForEnemies", i);
        if (bot && point) bot->MoveToStartPoint(point->Position());
    }
}

void LevelManager::SpawnCharacters(int level) {
    GameController& game = *GameController::Instance();
    if (_characterPrefabs.empty()) {
        Platform::Log::Error("LevelManager: no fighter templates");
        return;
    }
    // The empty check above has to come first, since SkinToWear() can fall back to 0 and that
    // index must exist. All fighters of the level share this one skin.
    const auto& tmpl = _characterPrefabs[static_cast<size_t>(SkinToWear())];
    for (int i = 0; i < CharactersOnLevel(level); ++i) {
        CharacterController* fighter = Platform::Instantiate(tmpl);
        if (!fighter) continue;
        fighter->GetNode().SetPosition(AroundSpot(_startPosForCharacters.Get()));
        game.CharacterControllerList.emplace_back(fighter);
    }
    for (size_t i = 0; i < game.CharacterControllerList.size(); ++i) {
        CharacterController* fighter = game.CharacterControllerList[i].Get();
        const Node* point = PointAt(_startPointsForCharacters, i);
        if (!point) MissingPoint("_startPointsForCharacters", i);
        if (fighter && point) fighter->MoveToStartPoint(point->Position());
    }
}

// Template and point are drawn anew for each obstacle, so a level can mix templates and a point
// can come up more than once. With no point to use, the obstacle stays where it was instantiated
// but is still listed.
void LevelManager::SpawnObstacles(int count, const std::vector<Platform::Ref<Node>>& points,
                                  bool forCharacters) {
    GameController& game = *GameController::Instance();
    for (int i = 0; i < count; ++i) {
        const Platform::Template<Destructible>* tmpl = SetObstacle();
        Destructible* obstacle = tmpl ? Platform::Instantiate(*tmpl) : nullptr;
        if (!obstacle) continue;
        obstacle->SetIsObstacleForCharacter(forCharacters);
        Node& node = obstacle->GetNode();
        if (const Node* point = RandomPoint(points)) node.SetPosition(point->Position());
        if (forCharacters) {
            game.DestructibleCharactersList.emplace_back(obstacle);
        } else {
            game.DestructibleEnemiesList.emplace_back(obstacle);
            // Half a turn about the vertical axis, given only to obstacles on the enemies' half.
            node.SetRotation(Platform::EulerDegrees(0, 180, 0));
        }
    }
}

void LevelManager::SpawnHoles(int count) {
    GameController& game = *GameController::Instance();
    for (int i = 0; i < count; ++i) {
        Hole* hole = Platform::Instantiate(_holePrefab);
        if (!hole) continue;
        if (const Node* point = RandomPoint(_spawnPointsForHoles))
            hole->GetNode().SetPosition(point->Position());
        // The list holds the hole's node, not the Hole component.
        game.HolesList.emplace_back(&hole->GetNode());
    }
}

// The setting's numeric value picks the entry in sets, so the order of the array must follow the
// enum. The returned pointer leads into a member vector and holds only while that vector is left
// unchanged.
const Platform::Template<Destructible>* LevelManager::SetObstacle() const {
    const GameController* game = GameController::Instance();
    const LevelSetting setting = game ? game->CurrentLevelSetting() : LevelSetting::Snow;
    const std::vector<Platform::Template<Destructible>>* sets[] = {
        &_firstSettingObstacles, &_secondSettingObstacles, &_thirdSettingObstacles, &_forthSettingObstacles,
        &_fifthSettingObstacles};
    const int index = static_cast<int>(setting);
    if (index < 0 || index >= 5 || sets[index]->empty()) {
        Platform::Log::Error("LevelManager: no obstacle templates for setting " + std::to_string(index));
        return nullptr;
    }
    const auto& set = *sets[index];
    return &set[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(set.size())))];
}

// The timer only paces the attempts. A tick may add nothing, because StartSpawnCoinsAndKeys checks
// the field limit and the unused points itself.
void LevelManager::SpawnCoin(bool start) {
    if (start) {
        InvokeRepeating("StartSpawnCoinsAndKeys", 0.0f, kPickupPeriod, [this] { StartSpawnCoinsAndKeys(); });
    } else {
        CancelInvoke();
    }
}

void LevelManager::StartSpawnCoinsAndKeys() {
    GameController* game = GameController::Instance();
    if (!game) return;
    // Entries are counted only while their Ref still holds a node. A list of 7 with 3 empty Refs
    // gives 4, which is below the limit of 5, so another pickup may come.
    const int lying =
        static_cast<int>(std::count_if(game->CoinsAndKeysList.begin(), game->CoinsAndKeysList.end(),
                                       [](const Platform::Ref<Node>& p) { return bool(p); }));
    if (lying >= kMaxPickupsOnField) return;
    const int points = static_cast<int>(_spawnPointsForCoins.size());
    auto used = [game](int index) {
        const auto& list = game->IndexForCoinsAndKeysList;
        return std::find(list.begin(), list.end(), index) != list.end();
    };
    // At least one unused point is what lets the redraw loop below end. It also covers a scene
    // with no points, where free stays 0.
    int free = 0;
    for (int i = 0; i < points; ++i) free += used(i) ? 0 : 1;
    // Every point of the match has served: no pickup until the next level.
    if (free == 0) return;
    int index = Platform::Random::Range(0, points);
    while (used(index)) index = Platform::Random::Range(0, points);

    const Store* store = game->GetStore();
    const int keys = store ? store->KeysCount() : 0;
    // A draw of 0.95 gives a key while the store has 2 keys, but a coin once it has 3; a draw of
    // 0.5 gives a coin either way.
    const bool key = Platform::Random::Value() >= kKeyThreshold && keys < kKeysToUnlock;
    // Recorded before the pickup is created, so the point counts as used even if no instance
    // results.
    game->IndexForCoinsAndKeysList.push_back(index);
    const Node* point = _spawnPointsForCoins[static_cast<size_t>(index)].Get();
    // Raises the pickup one unit above its point.
    const Vector3 at = (point ? point->Position() : Vector3(0.0f)) + Vector3(0, 1, 0);
    PickUp* pickup =
        Platform::InstantiateAt(key ? _keyPrefab : _coinPrefab, at, Platform::IdentityRotation());
    if (pickup) game->CoinsAndKeysList.emplace_back(&pickup->GetNode());
}

void LevelManager::SetUnTouchField(const Platform::Vector3& position) {
    if (Node* field = _unTouchField.Get()) field->SetPosition(position);
}

}  // namespace Game
