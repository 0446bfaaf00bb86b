// Who calls the window's frames: a loop paced to the target frame rate on the desktop, the browser's
// animation frames in a page. The one place the two differ.
#pragma once

namespace Platform {

// Called once per frame; false ends the run (before the frame's work, or after the last frame).
using FrameStep = bool (*)(void* context);
// Called once, after the last step.
using FrameFinish = void (*)(void* context);

// Runs `step` until it returns false, then `finish`. On the desktop this returns then. In a browser
// it returns never: the page's animation frames run the steps while the page lives. There the stack
// frames between main() and this call are given up (main's own locals stay), so what the steps use
// must live on the heap or in main().
void DriveFrames(FrameStep step, FrameFinish finish, void* context);

}  // namespace Platform
