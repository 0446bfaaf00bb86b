// The built-in player and the match count for the program: --autoplay, --autoplay-plan and --levels.
#pragma once

#include <string>

#include "app/command_line.h"

namespace Platform {
class Engine;
}
namespace Game::Autoplay {
class AutoplayPlayer;
class MatchLog;
}  // namespace Game::Autoplay

namespace App {

struct AutoplaySystems {
    Game::Autoplay::AutoplayPlayer* player = nullptr;
    Game::Autoplay::MatchLog* matches = nullptr;
};

// Whether the player's plan is one it can follow; `error` is the line to print when not.
bool CheckAutoplayPlan(const CommandLine& options, std::string& error);
// After the engine's systems and the ads: the player (with --autoplay) and the match lines (with
// --autoplay or --levels), which quit the program after the matches asked for.
AutoplaySystems AddAutoplay(Platform::Engine& engine, const CommandLine& options);
// When the run is over: what the player did, to the log; with --headless the state line, on stdout.
void ReportAutoplay(const AutoplaySystems& systems, bool headless);

}  // namespace App
