// TweenExtensions: stopping a tween only when it still plays, and saying whether it did.
#pragma once

#include "platform/tween/tween_types.h"

namespace Tessel {

class TweenExtensions {
public:
    // False, leaving it alone, for an empty, finished or killed tween; with `complete` the tween jumps
    // to its end before it stops.
    static bool KillIfPlaying(Platform::TweenHandle tween, bool complete = false);
};

}  // namespace Tessel
