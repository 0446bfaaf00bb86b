// PointerScript: queues scripted presses, moves and releases as pointer events.
#include "platform/input/pointer_script.h"

#include "platform/engine/assert.h"
#include "platform/input/pointer.h"

namespace Platform {

// Each Inject call wraps its arguments in one PointerEvent and hands it to PointerInput's queue,
// so calls take effect in the order they are made.
PointerScript::PointerScript() : _input(Pointer::System()) {
    PLATFORM_ASSERT(_input, "the engine has no PointerInput system");
}

void PointerScript::InjectPress(Vector2 px, PointerSource source, int64_t id) {
    _input->Queue({PointerAction::Press, source, id, px});
}
void PointerScript::InjectMove(Vector2 px, PointerSource source, int64_t id) {
    _input->Queue({PointerAction::Move, source, id, px});
}
void PointerScript::InjectRelease(Vector2 px, PointerSource source, int64_t id) {
    _input->Queue({PointerAction::Release, source, id, px});
}

void PointerScript::InjectCancel() {
    // The position is read when the cancel is queued, so moves still waiting in the queue are not
    // reflected in it.
    _input->Queue({PointerAction::Cancel, PointerSource::Mouse, 0, _input->Position()});
}

}  // namespace Platform
