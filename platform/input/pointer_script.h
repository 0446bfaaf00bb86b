// PointerScript: drives the pointer from a test or a recorded script, through the same queue as the window.
#pragma once

#include <cstdint>

#include "platform/engine/math.h"
#include "platform/input/pointer_input.h"

namespace Platform {

// Positions are pixels with the origin at the bottom left. A script acts as finger 0 unless told
// otherwise; the events take effect at the next frame's input stage, like real ones.
class PointerScript {
public:
    explicit PointerScript(PointerInput& input) : _input(&input) {}
    // The running engine's PointerInput (it must have one).
    PointerScript();

    void InjectPress(Vector2 px, PointerSource source = PointerSource::Touch, int64_t id = 0);
    void InjectMove(Vector2 px, PointerSource source = PointerSource::Touch, int64_t id = 0);
    void InjectRelease(Vector2 px, PointerSource source = PointerSource::Touch, int64_t id = 0);
    // Lets go of everything held, as when the window loses focus.
    void InjectCancel();

private:
    PointerInput* _input;
};

}  // namespace Platform
