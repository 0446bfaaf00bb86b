// GameController: the state machine's entry actions, the fallen counters, the teardown, the idle hint
// and the interstitial pacing.
#include "game/match/game_controller.h"

#include <algorithm>
#include <string>

#include "game/ads/ads_manager.h"
#include "game/audio/sound_board.h"
#include "game/core/saved_counter.h"
#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "game/fighters/character_mover.h"
#include "game/hud/ui_controller.h"
#include "game/match/camera_controller.h"
#include "game/match/level_manager.h"
#include "game/obstacles/destructible.h"
#include "game/store/store.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/storage/prefs.h"

namespace Game {

namespace {
// Runs a match as a state machine: SetGameState stores a state and at once runs its entry method,
// which drives the HUD, the level manager, the analytics events and the saved progress. Falls
// reported to CheckIfAllBotsDead and CheckIfAllCharactersDead raise two counters, and during play
// the match ends when a counter reaches the size of its registry. The registries must therefore
// keep fallen entries until DestroyAll empties them on a later Start. Update works beside the
// states, timing the idle hint during play and the advert wait at all times.
void SendProgression(Platform::ProgressionStatus status, int level) {
    if (Platform::AnalyticsSdk* sdk = Platform::Analytics::Sdk())
        sdk->ProgressionEvent(status, std::to_string(level));
}

// Entries whose object is already gone are skipped. For a component the whole node is destroyed,
// not just the component; `if constexpr` drops the unused branch, so a list of plain nodes needs
// no GetNode.
template <class T>
void DestroyEach(std::vector<Platform::Ref<T>>& list) {
    for (auto& entry : list)
        if (T* object = entry.Get()) {
            if constexpr (std::is_same_v<T, Platform::Node>)
                Platform::Destroy(object);
            else
                Platform::Destroy(&object->GetNode());
        }
    list.clear();
}
}  // namespace

// The cast keeps a null pointer null, so callers must check the result when no match is current.
GameController* GameController::Instance() {
    // The one match there is implements MatchState: the current one is this controller.
    return static_cast<GameController*>(MatchState::Current());
}

void GameController::Awake() {
    BecomeCurrent();
}

void GameController::OnDestroy() {
    StopBeingCurrent();
}

// Returns -1 without a level manager, so a caller can tell "unknown" from a real count. The
// private SettingsCount falls back to the level tables instead.
int GameController::BuildableSettings() const {
    const LevelManager* levels = GetLevelManager();
    return levels ? levels->SettingsCount() : -1;
}

const Platform::Node* GameController::CameraNode() const {
    const CameraController* camera = GetCameraController();
    return camera ? &camera->GetNode() : nullptr;
}

// A fallen fighter's marker is switched off even while the hint is shown. Fighters without a
// marker are passed over.
void GameController::ShowTutorialMarkers(bool hintShown) const {
    for (const auto& entry : CharacterControllerList) {
        CharacterController* fighter = entry.Get();
        if (!fighter) continue;
        if (Platform::Node* marker = fighter->CanvasForTutorial())
            marker->SetActive(!fighter->IsDead() && hintShown);
    }
}

// Progress is restored first because EnterStart takes the level from the end of
// _passedRandomLevels; with that list still empty it would fall back to level 0 and lose the place
// in the saved pass.
void GameController::Start() {
    RestoreProgress();
    SetGameState(GameState::Start);
}

// The state is stored before the entry method runs, so nested calls already see it. An entry
// method may change the state again, as EnterRevival does, so the state after this call can differ
// from the argument. Setting the current state again repeats its entry actions.
void GameController::SetGameState(GameState state) {
    _currentGameState = state;
    switch (state) {
        case GameState::Start:
            EnterStart();
            break;
        case GameState::TapToStart:
            EnterTapToStart();
            break;
        case GameState::GamePlay:
            EnterGamePlay();
            break;
        case GameState::GameOver:
            EnterGameOver();
            break;
        case GameState::Revival:
            EnterRevival();
            break;
    }
}

void GameController::StartGame() {
    SetGameState(GameState::Start);
}

void GameController::GamePlay() {
    SetGameState(GameState::GamePlay);
}

void GameController::GameOver(bool isWin) {
    // Stored before the state change, because EnterGameOver reads it to choose between the win and
    // the lose path.
    _isWin = isWin;
    SetGameState(GameState::GameOver);
}

void GameController::EnterStart() {
    // A level left while in play (the store closed over it) was given up: its attempt ends as failed,
    // so every Start is answered once.
    if (_attemptInPlay) {
        _attemptInPlay = false;
        SendProgression(Platform::ProgressionStatus::Fail, CurrentLevel() + 1);
    }
    UIController* ui = GetUIController();
    if (ui) ui->ResetUI();
    if (CharacterMover* mover = GetCharacterMover()) mover->ResetMover();
    // An empty bot list is taken to mean that no level has been spawned yet, as on the scene's
    // first Start.
    if (!BotControllerList.empty()) DestroyAll();
    // In the random phase the last entry of the pass is the level to play. AdvanceAfterWin only
    // adds one to the saved index, so it is corrected here before the level loads: after a win on
    // index 9 the saved index is 10, but if the pass now ends in 2, level 2 is set.
    if (AllLevelsComplite()) {
        if (_passedRandomLevels.empty()) _passedRandomLevels.push_back(0);
        SetLevelIndex(_passedRandomLevels.back());
    }
    if (LevelManager* levels = GetLevelManager()) {
        levels->LoadLevel(CurrentLevelSetting());
        levels->SpawnEnemies();
    }
    // Both counters start from zero together with the fresh registries they are compared with.
    _counterOfDeadBots = 0;
    _counterOfDeadPlayers = 0;
    if (ui) {
        // Saved levels count from 0 and shown ones from 1, so a new save reads as level 1.
        ui->SetLevelText(CurrentLevel() + 1);
        if (Store* store = GetStore()) {
            ui->SetCoinsText(store->Coins());
            ui->SetMainKeyText(store->KeysCount());
            ui->SetKeysText(store->KeysCount());
        }
    }
    TryShowInterstitial();
}

void GameController::EnterTapToStart() {
    if (UIController* ui = GetUIController()) ui->ActivePanel(true, UIPanels::TapToStartPanel);
    if (Platform::Node* wall = _wallBehindBots.Get()) wall->SetActive(true);
}

void GameController::EnterGamePlay() {
    // Counts entries into play, not levels won: a retry or a revival adds one too.
    SetLevelCount(CappedSum(LevelCount(), 1));
    UIController* ui = GetUIController();
    if (ui) ui->ActivePanel(false, UIPanels::TapToStartPanel);
    if (LevelManager* levels = GetLevelManager()) levels->SpawnCoin(true);
    SendProgression(Platform::ProgressionStatus::Start, CurrentLevel() + 1);
    // From here until EnterGameOver, a jump back to Start is reported as a failed attempt.
    _attemptInPlay = true;
    if (ui) ui->ActivePanel(true, UIPanels::TutorialPanel);
    // By index: a fighter's or bot's handler may reach back into the lists.
    for (size_t i = 0; i < BotControllerList.size(); ++i)
        if (BotController* bot = BotControllerList[i].Get()) bot->StartRun();
    // Fighters that carry a bot controller of their own are set running along with the bots.
    for (size_t i = 0; i < CharacterControllerList.size(); ++i)
        if (CharacterController* fighter = CharacterControllerList[i].Get())
            if (BotController* autonomous = fighter->GetBotController()) autonomous->StartRun();
}

void GameController::EnterGameOver() {
    // Raised before either end panel is switched on, so the new number already belongs to the
    // panel being shown.
    ++_matchEndCount;
    UIController* ui = GetUIController();
    if (ui) ui->ActivePanel(false, UIPanels::TutorialPanel);
    if (LevelManager* levels = GetLevelManager()) levels->SpawnCoin(false);
    // Cleared because one of the branches below reports the result; otherwise the next Start would
    // report a second one.
    _attemptInPlay = false;
    // Read before AdvanceAfterWin raises the saved level, so the panel, the coins and the event
    // all refer to the level just finished.
    const int currentLevel = CurrentLevel();
    if (_isWin) {
        SoundBoard::Play(GameSound::Win);
        if (ui) {
            ui->ActivePanel(true, UIPanels::WinPanel);
            ui->SetLevelComplete(currentLevel);
        }
        {
            // The win's coins and the advance are one change: never paid twice, never paid for nothing.
            Platform::Prefs::Transaction oneCommit;
            // The level counts from 0 here: the first level pays 50, and level index 3 pays 3 * 10
            // + 50 = 80.
            if (Store* store = GetStore()) store->SetWinCoins(CappedSum(CappedProduct(currentLevel, 10), 50));
            SendProgression(Platform::ProgressionStatus::Complete, currentLevel + 1);
            AdvanceAfterWin();
        }
    } else {
        SoundBoard::Play(GameSound::Lose);
        SendProgression(Platform::ProgressionStatus::Fail, currentLevel + 1);
        if (ui) ui->ActivePanel(true, UIPanels::LosePanel);
    }
    // The end of a level is a safe point: what it wrote goes into the save file proper.
    Platform::Prefs::Checkpoint();
}

// Resumes the same match with the level left standing. Positions and fighters are reset before
// GamePlay is entered, since that entry starts the bots running. The earlier loss was already
// reported as a fail, so the revived play sends a new Start event of its own.
void GameController::EnterRevival() {
    // The next level start after a revival shows no advert and begins the wait anew.
    ignoreInter = true;
    // Only the fighters' count is cleared, as all of them are reset below. Fallen bots stay down,
    // so their count must be kept or the match could not be won by felling the rest.
    _counterOfDeadPlayers = 0;
    if (UIController* ui = GetUIController()) ui->ActivePanel(false, UIPanels::LosePanel);
    for (size_t i = 0; i < CharacterControllerList.size(); ++i)
        if (CharacterController* fighter = CharacterControllerList[i].Get()) fighter->ResetCharacter();
    for (size_t i = 0; i < BotControllerList.size(); ++i)
        if (BotController* bot = BotControllerList[i].Get(); bot && !bot->IsDead()) bot->ResetBot();
    if (CharacterMover* mover = GetCharacterMover()) mover->ResetMover();
    SetGameState(GameState::GamePlay);
    // The last bot may have fallen after the loss: the revived match is then won at once.
    if (_currentGameState == GameState::GamePlay) WinIfAllBotsDown();
}

void GameController::CheckIfAllBotsDead() {
    ++_counterOfDeadBots;
    // A fall outside play (a snowball still in flight when the match ended) is counted, so a revived
    // match knows which bots are down, but it decides nothing: the ended match keeps its outcome.
    if (_currentGameState == GameState::GamePlay) WinIfAllBotsDown();
}

// Example: of 3 bots, two fall before the loss and the third after it. The counter is 3 when the
// match is revived, 3 < 3 is false, and the win follows.
void GameController::WinIfAllBotsDown() {
    if (_counterOfDeadBots < static_cast<int>(BotControllerList.size())) return;
    // Fighters with their own bot controller are halted before the end panel appears.
    for (size_t i = 0; i < CharacterControllerList.size(); ++i)
        if (CharacterController* fighter = CharacterControllerList[i].Get())
            if (BotController* autonomous = fighter->GetBotController()) autonomous->StopRun();
    _isWin = true;
    SetGameState(GameState::GameOver);
}

// The mirror of the bots' check, with no second test after a revival, because EnterRevival sets
// this counter back to zero. With 2 fighters the first fall leaves 1 < 2 and play goes on; the
// second ends it.
void GameController::CheckIfAllCharactersDead() {
    ++_counterOfDeadPlayers;
    if (_currentGameState != GameState::GamePlay) return;
    if (_counterOfDeadPlayers < static_cast<int>(CharacterControllerList.size())) return;
    for (size_t i = 0; i < BotControllerList.size(); ++i)
        if (BotController* bot = BotControllerList[i].Get()) bot->StopRun();
    _isWin = false;
    SetGameState(GameState::GameOver);
}

void GameController::DestroyAll() {
    DestroyEach(BotControllerList);
    DestroyEach(CharacterControllerList);
    DestroyEach(DestructibleEnemiesList);
    DestroyEach(DestructibleCharactersList);
    DestroyEach(CoinsAndKeysList);
    DestroyEach(HolesList);
    // These are plain indices with nothing to destroy; clearing them frees the coin spawn points
    // for the next level.
    IndexForCoinsAndKeysList.clear();
}

// The advert wait advances in every state, while the idle time grows only during play.
void GameController::Update() {
    UpdateInterstitialTime();
    if (_currentGameState != GameState::GamePlay) return;
    // Holding a fighter restarts the idle wait from zero. Once the hint is up the count stands
    // still until SetTutorialActive(false) is called.
    if (_grabbed) {
        _time = 0;
    } else if (!_tutorialActive) {
        _time += Platform::Time::DeltaTime();
        if (_time >= kIdleHintSeconds) {
            _tutorialActive = true;
            if (UIController* ui = GetUIController()) ui->ActivePanel(true, UIPanels::TutorialPanel);
            _time = 0;
        }
    }
}

void GameController::UpdateInterstitialTime() {
    // Growth stops once the target is reached, so the counter exceeds it by less than one frame's
    // time.
    if (InterstitialCounter < InterstitialTime) InterstitialCounter += Platform::Time::DeltaTime();
}

// Called at the end of each Start. A skip uses up the flag and also restarts the wait, so the next
// advert is a full interval away.
void GameController::TryShowInterstitial() {
    if (ignoreInter) {
        ignoreInter = false;
        InterstitialCounter = 0;
        return;
    }
    if (InterstitialCounter >= InterstitialTime) {
        Platform::Log::Error("Inter");
        if (AdsManager* ads = AdsManager::instance()) ads->ShowInterstitial();
        // Restarted even when there is no ads manager, so a failed attempt is not repeated at the
        // very next level.
        InterstitialCounter = 0;
    }
}

void GameController::ShowInterstitial() {
    TryShowInterstitial();
}

// Key and value together form the identity, so a different bad value under the same key is
// reported again. The list of seen pairs is mutable because const readers such as
// CurrentLevelSetting call this.
void GameController::WarnBadSavedValue(std::string_view key, std::string_view value,
                                       std::string_view fallback) const {
    std::string id(key);
    id.append("=").append(value);
    if (std::find(_warnedSavedValues.begin(), _warnedSavedValues.end(), id) != _warnedSavedValues.end())
        return;
    _warnedSavedValues.push_back(std::move(id));
    LogBadSavedValue(key, value, fallback);
}

}  // namespace Game
