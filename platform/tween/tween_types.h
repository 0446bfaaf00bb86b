// The small values a tween is made and kept with: its handle, its clock and its options.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/tween/ease.h"

namespace Platform {

// Names one tween. Cheap to copy and safe to keep after the tween has ended: a finished or killed
// tween's handle simply reads as not playing, and a later tween never answers to it.
struct TweenHandle {
    uint32_t id = 0;  // 0: empty
    uint32_t generation = 0;

    bool IsEmpty() const { return id == 0; }
    void Reset() { *this = {}; }
    bool operator==(const TweenHandle&) const = default;
};

enum class TweenClock {
    Scaled,    // the game clock, the default: follows the time scale
    Unscaled,  // real frame time: runs on while the game is slowed or paused by the time scale
};

// Built in place: TweenOptions().SetEase(Ease::Linear).SetYoyo().OnComplete([] { ... }). Fields may
// also be set directly on a named value.
struct TweenOptions {
    Ease ease = Ease::OutQuad;
    TweenClock clock = TweenClock::Scaled;
    // Endless back-and-forth between the start and the end value; such a tween never completes on
    // its own (only Kill with complete ends it at the end value).
    bool yoyo = false;
    std::function<void()> onComplete;

    TweenOptions&& SetEase(Ease value) && {
        ease = value;
        return std::move(*this);
    }
    TweenOptions&& SetClock(TweenClock value) && {
        clock = value;
        return std::move(*this);
    }
    TweenOptions&& SetYoyo(bool value = true) && {
        yoyo = value;
        return std::move(*this);
    }
    TweenOptions&& OnComplete(std::function<void()> callback) && {
        onComplete = std::move(callback);
        return std::move(*this);
    }
};

}  // namespace Platform
