// Browser frames: the page's animation frames (the display's rate) call the steps; the browser, not
// a loop of ours, owns the thread between them.
#include <emscripten/emscripten.h>

#include "platform/app/frame_driver.h"

namespace Platform {
namespace {

struct Driven {
    FrameStep step;
    FrameFinish finish;
    void* context;
};

void OnAnimationFrame(void* arg) {
    const Driven& driven = *static_cast<const Driven*>(arg);
    // The page paces the frames: one asked for at once still waits for the next animation frame.
    if (driven.step(driven.context) != FrameResult::Stop) return;
    emscripten_cancel_main_loop();
    driven.finish(driven.context);
}

}  // namespace

void DriveFrames(FrameStep step, FrameFinish finish, void* context) {
    // Kept for the life of the page, as the steps are.
    static Driven driven;
    driven = {step, finish, context};
    // 0 frames per second: the browser's own animation frames. The last argument leaves this call by
    // a JavaScript exception that ends main() without running its destructors; the stack is given
    // back down to main's frame on the way, so main's locals stay and everything between goes.
    emscripten_set_main_loop_arg(OnAnimationFrame, &driven, 0, 1);
}

}  // namespace Platform
