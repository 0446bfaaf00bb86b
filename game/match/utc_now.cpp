// The game's UTC clock: the system's, unless a test set another.
#include "game/match/utc_now.h"

#include <utility>

namespace Game {
namespace {
std::function<Platform::DateTime()>& Source() {
    static std::function<Platform::DateTime()> source;
    return source;
}
}  // namespace

Platform::DateTime UtcNow() {
    return Source() ? Source()() : Platform::UtcNow();
}

void SetUtcNowSource(std::function<Platform::DateTime()> source) {
    Source() = std::move(source);
}

}  // namespace Game
