// GameController's saved progress: the properties over the key-value store, the restore at scene
// start, the day count, the advance after a win and the random-level passes.
#include <algorithm>
#include <chrono>
#include <string>

#include "game/core/saved_counter.h"
#include "game/match/game_controller.h"
#include "game/match/level_manager.h"
#include "game/match/level_tables.h"
#include "platform/engine/random.h"
#include "platform/engine/utc_clock.h"
#include "platform/json/json.h"
#include "platform/storage/prefs.h"

namespace Game {

namespace {
// Keeps the player's progress in the key-value store under the keys below and works out what
// follows a win. RestoreProgress runs once at scene start, before the first level is built, and
// AdvanceAfterWin runs inside the win's transaction. Progress has two phases: first the levels in
// order, with the setting changing every five wins, then random passes in which no level repeats
// until all were played. The pass lives both in _passedRandomLevels and in the store, and
// SetNewRandomLevel writes the two together. Unusable saved values are replaced in memory and
// reported.
constexpr const char* kCurrentLevel = "CurrentLevel";
constexpr const char* kLevelIndex = "LevelIndex";
constexpr const char* kLevelCount = "LevelCount";
constexpr const char* kLevelLoop = "LevelLoop";
constexpr const char* kAllLevelsComplite = "AllLevelsComplite";
constexpr const char* kPassedRandomLevels = "PassedRandomLevels";
constexpr const char* kCurrentSettingIndex = "CurrentSettingIndex";
constexpr const char* kIsFirstLaunchGame = "IsFirstLaunchGame";
constexpr const char* kFirstLaunchGameDate = "FirstLaunchGameDate";
constexpr const char* kCountOfDaysInGame = "CountOfDaysInGame";
constexpr const char* kDefaultPassedRandomLevels = "[0]";

using Platform::Prefs;
}  // namespace

// Counts from 0, which makes it also the number of levels won; displays and analytics add 1.
int GameController::CurrentLevel() const {
    return ReadCounter(kCurrentLevel, 0);
}
void GameController::SetCurrentLevel(int value) {
    Prefs::SetInt(kCurrentLevel, value);
}
// Read without a range check. In the random phase EnterStart overwrites it from the pass before
// loading a level.
int GameController::LevelIndex() const {
    return Prefs::GetInt(kLevelIndex, 0);
}
void GameController::SetLevelIndex(int value) {
    Prefs::SetInt(kLevelIndex, value);
}
int GameController::LevelCount() const {
    return ReadCounter(kLevelCount, 0);
}
void GameController::SetLevelCount(int value) {
    Prefs::SetInt(kLevelCount, value);
}
// Starts at 1, the first run through the levels, unlike the counters that start at 0.
int GameController::LevelLoop() const {
    return ReadCounter(kLevelLoop, 1, 1);
}
void GameController::SetLevelLoop(int value) {
    Prefs::SetInt(kLevelLoop, value);
}
// Only a stored 1 counts as true; a different number reads as false and keeps the player in the
// ordered levels.
bool GameController::AllLevelsComplite() const {
    return Prefs::GetInt(kAllLevelsComplite, 0) == 1;
}
void GameController::SetAllLevelsComplite(bool value) {
    Prefs::SetInt(kAllLevelsComplite, value ? 1 : 0);
}
// With no saved text the default names level 0, which parses as an ordinary pass and so raises no
// warning.
std::string GameController::PassedRandomLevelsString() const {
    return Prefs::GetString(kPassedRandomLevels, kDefaultPassedRandomLevels);
}
void GameController::SetPassedRandomLevelsString(const std::string& value) {
    Prefs::SetString(kPassedRandomLevels, value);
}
int GameController::CurrentSettingIndex() const {
    return Prefs::GetInt(kCurrentSettingIndex, 0);
}
void GameController::SetCurrentSettingIndex(int value) {
    Prefs::SetInt(kCurrentSettingIndex, value);
}
// A 1 means the first launch has already been recorded. Other values send CheckCountOfDays into
// its first-launch handling.
int GameController::IsFirstLaunchGame() const {
    return Prefs::GetInt(kIsFirstLaunchGame, 0);
}
void GameController::SetIsFirstLaunchGame(int value) {
    Prefs::SetInt(kIsFirstLaunchGame, value);
}
std::string GameController::FirstLaunchGameDateString() const {
    return Prefs::GetString(kFirstLaunchGameDate, "");
}
void GameController::SetFirstLaunchGameDateString(const std::string& value) {
    Prefs::SetString(kFirstLaunchGameDate, value);
}
int GameController::CountOfDaysInGame() const {
    return ReadCounter(kCountOfDaysInGame, 0);
}
void GameController::SetCountOfDaysInGame(int value) {
    Prefs::SetInt(kCountOfDaysInGame, value);
}

// Without a level manager the authored tables give the count, so progress can still be worked out.
int GameController::LevelsCount() const {
    const LevelManager* levels = GetLevelManager();
    return levels ? levels->LevelsCount() : LevelTables::kLevels;
}

int GameController::SettingsCount() const {
    const LevelManager* levels = GetLevelManager();
    return levels ? levels->SettingsCount() : LevelTables::kSettings;
}

// With 5 settings a saved 7 becomes 4 and a saved -2 becomes 0, each with a warning. A count of
// zero or less gives setting 0 with no warning.
LevelSetting GameController::CurrentLevelSetting() const {
    const int saved = CurrentSettingIndex();
    const int count = SettingsCount();
    if (count <= 0 || (saved >= 0 && saved < count)) return static_cast<LevelSetting>(count <= 0 ? 0 : saved);
    // The return above guarantees a count of at least 1 here; std::clamp needs its upper bound not
    // to lie below its lower one.
    const int nearest = std::clamp(saved, 0, count - 1);
    WarnBadSavedValue(kCurrentSettingIndex, std::to_string(saved), std::to_string(nearest));
    return static_cast<LevelSetting>(nearest);
}

void GameController::RestoreProgress() {
    CheckCountOfDays();
    if (AllLevelsComplite()) {
        _passedRandomLevels = ReadPassedRandomLevels();
        // Taking the last element relies on ReadPassedRandomLevels returning at least one entry.
        SetLevelIndex(_passedRandomLevels.back());
    }
}

// Never returns an empty list. Example with 25 levels: "[3,3,40,1]" keeps 3 and 1, dropping the
// repeat and the index out of range, and is reported because entries were lost. The stored text is
// not rewritten here.
std::vector<int> GameController::ReadPassedRandomLevels() const {
    const std::string text = PassedRandomLevelsString();
    const auto parsed = Platform::JsonText::ToIntList(text);
    std::vector<int> valid;
    if (parsed) {
        // The nearest valid pass: the distinct level indices it names, in their order.
        for (int index : *parsed)
            if (index >= 0 && index < LevelsCount() &&
                std::find(valid.begin(), valid.end(), index) == valid.end())
                valid.push_back(index);
    }
    // Equal sizes prove that nothing was dropped, so the saved pass is used as it is.
    if (parsed && !valid.empty() && valid.size() == parsed->size()) return valid;
    if (valid.empty()) valid.push_back(0);
    WarnBadSavedValue(kPassedRandomLevels, text, Platform::JsonText::FromIntList(valid));
    return valid;
}

// Level 12 means 11 wins: level and index 11, setting 11 / 5 = 2, the same step of five that
// AdvanceAfterWin takes. Levels outside the authored range are clamped, so 0 is treated as level
// 1. Being static, it changes only the store and leaves a running controller's _passedRandomLevels
// alone.
void GameController::SaveProgressAt(int level) {
    Prefs::Transaction oneCommit;
    const int won = std::clamp(level, 1, LevelTables::kLevels) - 1;
    Prefs::SetInt(kCurrentLevel, won);
    Prefs::SetInt(kLevelIndex, won);
    Prefs::SetInt(kCurrentSettingIndex, won / 5);
    Prefs::SetInt(kAllLevelsComplite, 0);
    Prefs::SetInt(kLevelLoop, 1);
}

// Sorts out the flag and the stamp first, and reaches the day count only with a readable stamp in
// hand. Early returns are the cases where a new stamp was just written, so no day can have passed.
void GameController::CheckCountOfDays() {
    // The count and its stamp move together: a count without its new stamp would count the day twice.
    Prefs::Transaction oneCommit;
    const Platform::DateTime now = Platform::UtcNow();
    const std::string stamp = FirstLaunchGameDateString();
    const auto last = Platform::JsonText::ToDateTime(stamp);
    const int first = IsFirstLaunchGame();
    if (first != 1) {
        const std::string saved = Prefs::HasKey(kIsFirstLaunchGame) ? std::to_string(first) : "nothing";
        if (last) {
            // A readable stamp says the first launch was stamped already: the flag is what is wrong, and
            // the days counted from the stamp are kept.
            WarnBadSavedValue(kIsFirstLaunchGame, saved,
                              "1, keeping the first launch in FirstLaunchGameDate");
            // No return here: the stamp is good, so the day check below still applies to it.
            SetIsFirstLaunchGame(1);
        } else {
            // A flag of 0 with no stamp is an ordinary first launch and goes unreported. Only an
            // odd flag or an unreadable stamp is worth a warning.
            if (first != 0)
                WarnBadSavedValue(kIsFirstLaunchGame, saved, "a first launch now");
            else if (!stamp.empty())
                WarnBadSavedValue(kFirstLaunchGameDate, stamp, "the current time");
            SetIsFirstLaunchGame(1);
            SetFirstLaunchGameDateString(Platform::JsonText::FromDateTime(now));
            return;
        }
    }
    if (!last) {
        // Without a readable stamp the day count cannot move on: start counting afresh from now.
        WarnBadSavedValue(kFirstLaunchGameDate, stamp.empty() ? "nothing" : stamp, "the current time");
        SetFirstLaunchGameDateString(Platform::JsonText::FromDateTime(now));
        return;
    }
    // The cast cuts toward zero: 23 hours give 0 days and 47 hours give 1. A stamp later than the
    // current time gives zero or less, so nothing is counted.
    const auto wholeDays = std::chrono::duration_cast<std::chrono::days>(now - *last).count();
    if (wholeDays >= 1) {
        // Adds one however long the gap was, and the new stamp is the current time. Coming back
        // after 30 hours counts one day, and the 6 hours over are not carried on.
        SetCountOfDaysInGame(CappedSum(CountOfDaysInGame(), 1));
        SetFirstLaunchGameDateString(Platform::JsonText::FromDateTime(now));
    }
}

// Must run once per win, as each call moves the saved progress one level on. EnterGameOver calls
// it in the same transaction as the coins.
void GameController::AdvanceAfterWin() {
    SetCurrentLevel(CappedSum(CurrentLevel(), 1));
    SetLevelIndex(CappedSum(LevelIndex(), 1));
    // In the random phase the setting is drawn anew after each win, and the next level comes from
    // the pass, so the ordered rules below do not apply.
    if (AllLevelsComplite()) {
        SetCurrentSettingIndex(Platform::Random::Range(0, SettingsCount()));
        SetNewRandomLevel();
        return;
    }
    const int currentLevel = CurrentLevel();
    // The level was already raised above, so the fifth win makes it 5 and moves the setting from 0
    // to 1.
    if (currentLevel > 0 && currentLevel % 5 == 0)
        SetCurrentSettingIndex(CappedSum(CurrentSettingIndex(), 1));
    // Tested after each win of the ordered phase, not only every fifth, so a saved index that is
    // too high is also brought back to 0.
    if (CurrentSettingIndex() >= SettingsCount()) SetCurrentSettingIndex(0);
    // With 25 levels the last win raises the index to 25, which names no level: random play begins
    // and the loop number goes from 1 to 2.
    if (LevelIndex() >= LevelsCount()) {
        SetAllLevelsComplite(true);
        SetNewRandomLevel();
        SetLevelLoop(CappedSum(LevelLoop(), 1, 1));
    }
}

// Appends the level to play next, which EnterStart then reads from the end of the list. Entries
// stay distinct, so a list as long as the level count means that all were played.
void GameController::SetNewRandomLevel() {
    const int count = LevelsCount();
    if (static_cast<int>(_passedRandomLevels.size()) >= count) {
        SetLevelLoop(CappedSum(LevelLoop(), 1, 1));
        // After clearing, any level is free again, so the one just played may come up as the first
        // of the new pass.
        _passedRandomLevels.clear();
    }
    int index = Platform::Random::Range(0, count);
    auto played = [this](int i) {
        return std::find(_passedRandomLevels.begin(), _passedRandomLevels.end(), i) !=
               _passedRandomLevels.end();
    };
    // Steps on from the drawn index to the next unplayed one, wrapping at the end. With 5 levels,
    // a pass of [1,2] and a draw of 1, it moves through 2 and settles on 3.
    for (int step = 0; step < count && played(index); ++step) index = (index + 1) % count;
    _passedRandomLevels.push_back(index);
    // Saved right after the append so that a restart resumes on the same level of the same pass.
    SetPassedRandomLevelsString(Platform::JsonText::FromIntList(_passedRandomLevels));
}

}  // namespace Game
