// GameController: the hub of the game scene: the match state machine, the level's registries, the
// idle hint, the interstitial pacing and the saved progress.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/game_enums.h"
#include "game/core/match_state.h"
#include "platform/engine/component.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"

namespace Game {

class BotController;
class CameraController;
class CharacterController;
class CharacterMover;
class Destructible;
class LevelManager;
class Store;
class UIController;

class GameController : public Platform::Component, public MatchState {
public:
    // How long the player may leave the field untouched before the aiming hint comes back.
    static constexpr float kIdleHintSeconds = 6.0f;

    // The one match controller of the game scene, or nullptr.
    static GameController* Instance();

    // Set in the scene.
    Platform::Ref<UIController> _uIController;
    Platform::Ref<Platform::Node> _wallBehindBots;  // switched on when the level is ready
    Platform::Ref<LevelManager> _levelManager;
    Platform::Ref<CharacterMover> _characterMover;
    Platform::Ref<Store> _store;
    Platform::Ref<CameraController> _cameraController;

    UIController* GetUIController() const { return _uIController.Get(); }
    LevelManager* GetLevelManager() const { return _levelManager.Get(); }
    CharacterMover* GetCharacterMover() const { return _characterMover.Get(); }
    Store* GetStore() const { return _store.Get(); }
    CameraController* GetCameraController() const { return _cameraController.Get(); }

    // What the current level spawned, in spawn order. Entries refer to scene objects; fallen fighters
    // and bots stay listed until DestroyAll tears the level down.
    std::vector<Platform::Ref<BotController>> BotControllerList;
    std::vector<Platform::Ref<CharacterController>> CharacterControllerList;
    std::vector<Platform::Ref<Destructible>> DestructibleEnemiesList;     // on the bots' half
    std::vector<Platform::Ref<Destructible>> DestructibleCharactersList;  // on the player's half
    std::vector<Platform::Ref<Platform::Node>> CoinsAndKeysList;          // may refer to collected ones
    std::vector<Platform::Ref<Platform::Node>> HolesList;
    std::vector<int> IndexForCoinsAndKeysList;  // coin spawn points already used this match

    // Interstitial pacing: the next level start shows no advert while ignoreInter is set.
    bool ignoreInter = false;
    float InterstitialCounter = 0;  // seconds since the last attempt, up to InterstitialTime
    float InterstitialTime = 0;     // set in the scene (from the game's settings asset)

    GameState GetGameState() const override { return _currentGameState; }
    // Stores the new state, then runs its entry actions.
    void SetGameState(GameState state) override;
    bool Grabbed() const { return _grabbed; }
    void SetGrabbed(bool grabbed) override { _grabbed = grabbed; }
    bool TutorialActive() const { return _tutorialActive; }
    void SetTutorialActive(bool active) override { _tutorialActive = active; }
    int CounterOfDeadBots() const { return _counterOfDeadBots; }
    int CounterOfDeadPlayers() const { return _counterOfDeadPlayers; }
    bool IsWin() const override { return _isWin; }
    // How many times a match of this scene has ended, won or lost: names the end panel now up, so a
    // reward asked for on one panel is never paid on a later one.
    int MatchEndCount() const override { return _matchEndCount; }

    // Entry points for the scene's controls.
    void StartGame();
    void GamePlay();
    void GameOver(bool isWin);

    // Counts one fallen bot or fighter; the last one ends the match while it is in play.
    void CheckIfAllBotsDead() override;
    void CheckIfAllCharactersDead() override;
    void SkipNextInterstitial() override { ignoreInter = true; }
    int BuildableSettings() const override;
    const Platform::Node* CameraNode() const override;
    // Shows each standing fighter's hint marker while the HUD shows the aiming hint, hides it otherwise.
    void ShowTutorialMarkers(bool hintShown) const;
    // Destroys what the level spawned and empties the registries.
    void DestroyAll();
    void TryShowInterstitial();
    void ShowInterstitial();
    void UpdateInterstitialTime();

    // Saved progress (game_progress.cpp): every read and write goes to the key-value store.
    int CurrentLevel() const;
    void SetCurrentLevel(int value);
    int LevelIndex() const;
    void SetLevelIndex(int value);
    int LevelCount() const;
    void SetLevelCount(int value);
    int LevelLoop() const;
    void SetLevelLoop(int value);
    bool AllLevelsComplite() const;
    void SetAllLevelsComplite(bool value);
    std::string PassedRandomLevelsString() const;
    void SetPassedRandomLevelsString(const std::string& value);
    int CurrentSettingIndex() const;
    void SetCurrentSettingIndex(int value);
    int IsFirstLaunchGame() const;
    void SetIsFirstLaunchGame(int value);
    std::string FirstLaunchGameDateString() const;
    void SetFirstLaunchGameDateString(const std::string& value);
    int CountOfDaysInGame() const override;
    void SetCountOfDaysInGame(int value);

    // The setting of the level to build: the saved index, or the nearest setting the scene has when
    // the saved index names none (logged once; the saved value is left for the next win to replace).
    LevelSetting CurrentLevelSetting() const override;
    // The random levels of the current pass, oldest first; the last is the one being played.
    const std::vector<int>& PassedRandomLevels() const { return _passedRandomLevels; }

    // Writes the progress that `level` - 1 wins of the authored sequence leave (level 1 to 25).
    static void SaveProgressAt(int level);
    // Counts at most one day of play per scene start, once 24 hours have passed since the last stamp.
    void CheckCountOfDays();
    // Appends the next random level of the pass (a new pass once every level was played).
    void SetNewRandomLevel();

    // One warning per saved key and bad value for the life of the scene: the game plays on with
    // `fallback` and leaves the stored text as it is until it next writes that key.
    void WarnBadSavedValue(std::string_view key, std::string_view value,
                           std::string_view fallback) const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnterStart();
    void EnterTapToStart();
    void EnterGamePlay();
    void EnterGameOver();
    void EnterRevival();
    // Ends the match as won once every bot has fallen.
    void WinIfAllBotsDown();
    // The progress after a won level: level, level index, setting, the switch to random levels.
    void AdvanceAfterWin();
    void RestoreProgress();
    // The saved random pass, or its default when the text is not a list of distinct level indices.
    std::vector<int> ReadPassedRandomLevels() const;
    int LevelsCount() const;
    int SettingsCount() const;

    bool _isWin = false;
    bool _tutorialActive = false;
    bool _grabbed = false;
    bool _attemptInPlay = false;  // a Start was sent and its Complete or Fail not yet
    int _counterOfDeadBots = 0;
    int _counterOfDeadPlayers = 0;
    int _matchEndCount = 0;
    float _time = 0;  // idle seconds during play
    GameState _currentGameState = GameState::Start;
    std::vector<int> _passedRandomLevels;
    mutable std::vector<std::string> _warnedSavedValues;  // "key=value" already reported
};

}  // namespace Game
