// A raw pointer event in our own types: what the window or a test script queues for the next frame.
#pragma once

#include <cstdint>

#include "platform/engine/math.h"

namespace Platform {

enum class PointerSource : uint8_t { Mouse, Touch };
// Cancel lets go of every held button and finger at once (the window lost focus, the app paused).
enum class PointerAction : uint8_t { Press, Move, Release, Cancel };

struct PointerEvent {
    PointerAction action = PointerAction::Move;
    PointerSource source = PointerSource::Mouse;
    // Mouse: the button (0 left, 1 right, 2 middle). Touch: the finger's id.
    int64_t id = 0;
    // Pixels, origin at the bottom left of the screen.
    Vector2 position{0.0f};
};

}  // namespace Platform
