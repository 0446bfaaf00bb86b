// The built-in player and the match lines, added to the program's engine as the command line asks.
#include "app/autoplay_setup.h"

#include <cstdio>
#include <optional>

#include "game/autoplay/autoplay_plan.h"
#include "game/autoplay/autoplay_player.h"
#include "game/autoplay/match_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/pointer_input.h"

namespace App {

// Runs before the engine exists, so a bad plan ends the program with a message. The plan is
// checked even when --autoplay is not given.
bool CheckAutoplayPlan(const CommandLine& options, std::string& error) {
    std::string reason;
    // Only success counts here: the parsed plan is dropped, and AddAutoplay parses the same text
    // again.
    if (Game::Autoplay::AutoplayPlan::Parse(options.autoplayPlan, reason)) return true;
    error = "snowfight: --autoplay-plan: " + reason;
    return false;
}

AutoplaySystems AddAutoplay(Platform::Engine& engine, const CommandLine& options) {
    AutoplaySystems systems;
    // The player works through this system by reference, so the pointer input has to be added to
    // the engine first. Without it no player is made and systems.player stays null.
    Platform::PointerInput* pointer = engine.GetSystem<Platform::PointerInput>();
    if (options.autoplay && pointer) {
        std::string unused;
        std::optional<Game::Autoplay::AutoplayPlan> plan =
            Game::Autoplay::AutoplayPlan::Parse(options.autoplayPlan, unused);
        // The engine owns the system and this is a plain pointer to it: it must not be used once
        // the engine is gone. A plan that does not parse falls back to a default one.
        systems.player = &engine.AddSystem<Game::Autoplay::AutoplayPlayer>(
            *pointer, options.seed, plan.value_or(Game::Autoplay::AutoplayPlan{}));
    }
    // With --autoplay alone there is no number of levels, and the match log gets 0.
    if (options.autoplay || options.levels)
        systems.matches = &engine.AddSystem<Game::Autoplay::MatchLog>(engine, options.levels.value_or(0));
    return systems;
}

// Call it while the engine still lives, since both pointers lead into its systems. A null one
// means that system was not added, and its report is left out.
void ReportAutoplay(const AutoplaySystems& systems, bool headless) {
    if (systems.player) {
        const Game::Autoplay::PlayerStats stats = systems.player->Stats();
        Platform::Log::Info(
            "autoplay: " + std::to_string(stats.throws) + " throws, " + std::to_string(stats.fiveTimes) +
            " five-times and " + std::to_string(stats.revives) + " revival videos asked for, " +
            std::to_string(stats.restarts) + " restarts, " + std::to_string(stats.storeVisits) +
            " store visits, " + std::to_string(stats.advertsClosed) + " adverts closed, " +
            std::to_string(stats.coinsPicked) + " coins picked up");
    }
    if (systems.matches && headless) {
        std::printf("%s\n", systems.matches->StateLine().c_str());
        // Flushed at once, so a script reading through a pipe has the line before the engine is
        // torn down.
        std::fflush(stdout);
    }
}

}  // namespace App
