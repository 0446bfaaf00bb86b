// The program's two frame loops: the window (paced to the target frame rate) and headless (fixed steps,
// as fast as the machine allows).
#pragma once

#include <csignal>
#include <memory>
#include <string>

#include "platform/app/window.h"

namespace Platform {

class Engine;
class FrameStats;

// Opens the window, runs frames until it closes, the engine asks to quit or `options.frames` have run,
// writes the screenshot if asked, raises ApplicationQuitting and returns the exit code: 0, or 1 with
// a one-line message on stderr when no window can be opened. `stop`, when given, is checked before each
// frame (a signal handler's flag). In a browser it does not return once the window is open: the page's
// animation frames run the frames while the page lives (see DriveFrames).
int RunWindowed(Engine& engine, const WindowOptions& options,
                const volatile std::sig_atomic_t* stop = nullptr);
// The same with a window opened beforehand (Window::Open without an engine; null: `openError` says
// why), which it attaches to the engine first. `framesAhead`: what RunFramesAhead ran, which count
// towards `options.frames`.
int RunWindowed(Engine& engine, std::unique_ptr<Window> window, const std::string& openError,
                const WindowOptions& options, const volatile std::sig_atomic_t* stop = nullptr,
                int framesAhead = 0);

// Most frames RunFramesAhead runs, whatever is still loading then.
constexpr int kMostFramesAhead = 30;
// While the window opens: runs the frames that the window's loop would run one after another at
// once (a scene built over frames, and the frame that wakes it), 1/60 s each, with whatever backend
// the renderer has. What they draw nobody would see: the window's first frame shows what they built.
// Leaves the last of `options.frames` to the window, and stops at kMostFramesAhead. Returns how many
// it ran, for RunWindowed.
int RunFramesAhead(Engine& engine, const WindowOptions& options);

// Steps 1/60 s per frame for `frames` frames (negative: until the engine asks to quit), then raises
// ApplicationQuitting. `stop` as above; `stats`, when given, measures each frame and prints its line
// at the end.
int RunHeadless(Engine& engine, int frames, const volatile std::sig_atomic_t* stop = nullptr,
                FrameStats* stats = nullptr);

}  // namespace Platform
