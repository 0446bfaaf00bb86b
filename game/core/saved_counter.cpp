// ReadCounter: a saved counter read through its range, with the game's warning for a value outside it.
#include "game/core/saved_counter.h"

#include <string>

#include "game/core/match_state.h"
#include "platform/storage/prefs.h"

namespace Game {

int ReadCounter(std::string_view key, int defaultValue, int low) {
    const int32_t saved = Platform::Prefs::GetInt(key, defaultValue);
    const int nearest = std::clamp(saved, low, kMaxCounter);
    if (nearest != saved) WarnBadSavedValue(key, std::to_string(saved), std::to_string(nearest));
    return nearest;
}

}  // namespace Game
