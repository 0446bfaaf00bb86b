// The one current match, and the warning about saved values that reaches it.
#include "game/core/match_state.h"

#include <string>

#include "platform/engine/log.h"

namespace Game {

namespace {
// Main thread only, like the scene: set while the match controller is awake and not destroyed.
MatchState* g_current = nullptr;
}  // namespace

MatchState* MatchState::Current() {
    return g_current;
}

MatchState::~MatchState() {
    StopBeingCurrent();
}

void MatchState::BecomeCurrent() {
    g_current = this;
}

void MatchState::StopBeingCurrent() {
    if (g_current == this) g_current = nullptr;
}

void LogBadSavedValue(std::string_view key, std::string_view value, std::string_view fallback) {
    std::string line = "Saved \"";
    line.append(key)
        .append("\" holds ")
        .append(value)
        .append(", which the game cannot use; playing on with ");
    line.append(fallback);
    Platform::Log::Warning(line);
}

void WarnBadSavedValue(std::string_view key, std::string_view value, std::string_view fallback) {
    if (const MatchState* match = MatchState::Current())
        match->WarnBadSavedValue(key, value, fallback);
    else
        LogBadSavedValue(key, value, fallback);
}

}  // namespace Game
