// UtcNow and UtcClock: the calendar time the game counts days of play from, and the seam tests set.
#pragma once

#include <chrono>

#include "platform/json/date_time.h"

namespace Platform {

// The current time in UTC: the system clock, unless the running engine's clock was set.
DateTime UtcNow();

// Per engine, so a test can fix the calendar and move it (a day less an hour, a day and an hour,
// backwards) without touching the machine's clock, and the next engine reads the system clock again.
class UtcClock {
public:
    // Stops the running engine's clock at `now`; from then on it moves only when told.
    static void Set(DateTime now);
    // Moves the clock by `offset` (negative: back); a clock that was not set starts from the system
    // time.
    static void Advance(std::chrono::milliseconds offset);
    // Back to the system clock.
    static void UseSystemClock();
    static bool IsSet();
};

}  // namespace Platform
