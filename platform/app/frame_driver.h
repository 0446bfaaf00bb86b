// Who calls the window's frames: a loop paced to the target frame rate on the desktop, the browser's
// animation frames in a page. The one place the two differ.
#pragma once

namespace Platform {

// What a frame asks of the driver: to end the run (before the frame's work, or after the last frame),
// to call the next frame at its time, or to call it at once (a frame that only builds towards the
// next, as while a scene loads, gains nothing from waiting out its share of a second).
enum class FrameResult { Stop, Next, NextAtOnce };
// Called once per frame.
using FrameStep = FrameResult (*)(void* context);
// Called once, after the last step.
using FrameFinish = void (*)(void* context);

// Runs `step` until it returns false, then `finish`. On the desktop this returns then. In a browser
// it returns never: the page's animation frames run the steps while the page lives. There the stack
// frames between main() and this call are given up (main's own locals stay), so what the steps use
// must live on the heap or in main().
void DriveFrames(FrameStep step, FrameFinish finish, void* context);

}  // namespace Platform
