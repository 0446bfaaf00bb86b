// MatchLog: counts the finished matches of a run and prints one line for each ("match 1: level 1 won
// in 41.3 s, coins 50 (+50), keys 0"); after the number asked for it asks the program to quit. Its
// state line digests the saved progress and wallet with the match lines, so two runs can be compared.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "game/core/game_enums.h"
#include "platform/engine/engine_system.h"

namespace Platform {
class Engine;
}

namespace Game::Autoplay {

class MatchLog final : public Platform::EngineSystem {
public:
    // `levels`: quit after this many finished matches (0: never). Lines go to `out` as they come.
    MatchLog(Platform::Engine& engine, int levels, std::FILE* out = stdout);

    // Watches the match controller once a frame: a match runs from the start of play (the tap, or a
    // revival) to the win or the loss.
    void OnRender() override;

    int Finished() const { return static_cast<int>(_lines.size()); }
    const std::vector<std::string>& Lines() const { return _lines; }
    // "state <32 hexadecimal digits>": the digest of the saved values below and every match line.
    std::string StateLine() const;
    // The saved values the state line digests, one "key=value" line each (the calendar's stamp of
    // the first launch is left out: it differs from run to run).
    static std::string SavedValues();

private:
    Platform::Engine& _engine;
    int _levels;
    std::FILE* _out;
    std::vector<std::string> _lines;
    GameState _last = GameState::Start;
    bool _inMatch = false;
    bool _coinsKnown = false;
    int _coins = 0;  // at the last line (or when the run began)
    int _level = 0;
    double _startedAt = 0;
};

}  // namespace Game::Autoplay
