// UtcClock: the system clock, or the time a test set on the running engine.
#include "platform/engine/utc_clock.h"

#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace Platform {
namespace {

// The override of the calendar time is an optional held in an object the engine owns, so it ends
// with that engine. An empty optional, a missing object and a missing engine all mean the system
// clock, which is why reads test all three. Writes go through one helper that reports an error
// when no engine runs.
struct SetTime {
    std::optional<DateTime> now;
};

DateTime SystemNow() {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

SetTime* Writable() {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("UtcClock: the clock can only be set while an engine runs");
        return nullptr;
    }
    return &engine->Owned<SetTime>();
}

}  // namespace

DateTime UtcNow() {
    const Engine* engine = Engine::Current();
    const SetTime* set = engine ? engine->FindOwned<SetTime>() : nullptr;
    return set && set->now ? *set->now : SystemNow();
}

void UtcClock::Set(DateTime now) {
    if (SetTime* set = Writable()) set->now = now;
}

// The sum is stored as a fixed time, so advancing an unset clock by one hour also stops it, one
// hour ahead of the system time read here.
void UtcClock::Advance(std::chrono::milliseconds offset) {
    if (SetTime* set = Writable()) set->now = (set->now ? *set->now : SystemNow()) + offset;
}

// Silent without an engine, since UtcNow() already reads the system clock then.
void UtcClock::UseSystemClock() {
    if (Engine* engine = Engine::Current())
        if (SetTime* set = engine->FindOwned<SetTime>()) set->now.reset();
}

bool UtcClock::IsSet() {
    const Engine* engine = Engine::Current();
    const SetTime* set = engine ? engine->FindOwned<SetTime>() : nullptr;
    return set && set->now.has_value();
}

}  // namespace Platform
