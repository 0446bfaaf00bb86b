// The game's reading of the current UTC time, in one place so that tests can set the clock.
#pragma once

#include <functional>

#include "platform/json/json.h"

namespace Game {

Platform::DateTime UtcNow();
// Replaces the clock (an empty function restores the system's).
void SetUtcNowSource(std::function<Platform::DateTime()> source);

}  // namespace Game
