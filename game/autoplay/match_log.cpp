// MatchLog: the match lines from the match controller's states, and the digest of a run.
#include "game/autoplay/match_log.h"

#include <array>

#include "game/match/game_controller.h"
#include "game/store/store.h"
#include "platform/crypto/md5.h"
#include "platform/engine/engine.h"
#include "platform/storage/prefs.h"

namespace Game::Autoplay {

namespace {
// `text` picks the string or the integer getter; `defaultValue` is used for integers alone.
struct SavedKey {
    const char* key;
    bool text;
    int defaultValue;
};
// The progress and the wallet with its records, as the game keeps them.
constexpr std::array<SavedKey, 16> kSavedKeys = {{{"CurrentLevel", false, 0},
                                                  {"LevelIndex", false, 0},
                                                  {"LevelCount", false, 0},
                                                  {"LevelLoop", false, 1},
                                                  {"AllLevelsComplite", false, 0},
                                                  {"PassedRandomLevels", true, 0},
                                                  {"CurrentSettingIndex", false, 0},
                                                  {"IsFirstLaunchGame", false, 0},
                                                  {"CountOfDaysInGame", false, 0},
                                                  {"Coins", false, 0},
                                                  {"KeysCount", false, 0},
                                                  {"AppliedSkinIndex", false, 0},
                                                  {"BoughtSkinsIndexes", true, 0},
                                                  {"UnlockedRandomSkinsIndexes", true, 0},
                                                  {"ChoseByKeysIndexes", true, 0},
                                                  {"ChoseLegendaryIndexes", true, 0}}};
}  // namespace

MatchLog::MatchLog(Platform::Engine& engine, int levels, std::FILE* out)
    : EngineSystem(Platform::FrameStage::Render), _engine(engine), _levels(levels), _out(out) {}

// Works on changes of state: a match opens on entering GamePlay and is written out on the next
// GameOver.
void MatchLog::OnRender() {
    const GameController* game = GameController::Instance();
    const Store* store = game ? game->GetStore() : nullptr;
    if (!store) return;
    // Taken as soon as the store exists and before the state is looked at, so the first line's
    // difference counts from the wallet the run began with.
    if (!_coinsKnown) {
        _coins = store->Coins();
        _coinsKnown = true;
    }
    const GameState state = game->GetGameState();
    // A state that lasts many frames is handled once, on the frame it appears.
    if (state == _last) return;
    _last = state;
    const double now = _engine.GetClocks().time;
    // A revival enters GamePlay again after a GameOver, so it opens a match of its own, with its
    // own line and its time counted from the revival.
    if (state == GameState::GamePlay) {
        _inMatch = true;
        // Noted at the start, so the line names the level that was played even if the current
        // level has changed by the end.
        _level = game->CurrentLevel() + 1;
        _startedAt = now;
        return;
    }
    // A GameOver with no start of play before it writes no line.
    if (state != GameState::GameOver || !_inMatch) return;
    _inMatch = false;
    const int coins = store->Coins();
    char line[160];
    // The line is not stored yet, hence the + 1. Going from 50 coins to 80 prints "coins 80
    // (+30)".
    std::snprintf(line, sizeof line, "match %d: level %d %s in %.1f s, coins %d (%+d), keys %d",
                  Finished() + 1, _level, game->IsWin() ? "won" : "lost", now - _startedAt, coins,
                  coins - _coins, store->KeysCount());
    // Coins spent or gained between matches, as in the store, therefore show in the next line's
    // difference.
    _coins = coins;
    _lines.emplace_back(line);
    if (_out) {
        std::fprintf(_out, "%s\n", line);
        // Flushed per line, so a reader sees each match as it ends.
        std::fflush(_out);
    }
    // Checked after the line is stored, so the match just finished counts. Zero or less sets no
    // limit.
    if (_levels > 0 && Finished() >= _levels) _engine.RequestQuit();
}

// Follows the table's order, so adding, removing or moving a key changes every digest.
std::string MatchLog::SavedValues() {
    std::string values;
    for (const SavedKey& saved : kSavedKeys) {
        values += saved.key;
        values += '=';
        values += saved.text ? Platform::Prefs::GetString(saved.key)
                             : std::to_string(Platform::Prefs::GetInt(saved.key, saved.defaultValue));
        values += '\n';
    }
    return values;
}

// The match lines carry their times to a tenth of a second, so two runs share a digest only if
// those agree as well.
std::string MatchLog::StateLine() const {
    std::string digested = SavedValues();
    for (const std::string& line : _lines) digested += line + '\n';
    return "state " + Platform::Md5Hex(digested);
}

}  // namespace Game::Autoplay
