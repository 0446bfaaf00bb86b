// Window: the SDL2 window with its GL context, the platform's events for one frame, and presenting.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/math.h"

struct SDL_Window;

namespace Platform {

class Engine;
class FrameStats;
class RenderBackend;

struct WindowOptions {
    int width = 540;  // portrait by default
    int height = 1080;
    bool fullscreen = false;
    bool hidden = false;
    // Without a display SDL falls back to drawing off screen; a player would see nothing, so that
    // counts as no display unless allowed here (screenshots, tests) or asked for by SDL_VIDEODRIVER.
    bool allowOffscreen = false;
    // Shrink a window that does not fit the screen's usable area to fit it, keeping its shape (a
    // player's window; pictures taken off screen are not bound by a screen).
    bool fitScreen = false;
    // Ask for OpenGL ES 3.0 first (what phones and browsers give), then desktop GL 3.3 core.
    bool preferGles = false;
    std::string title = "Snowfight";
    // Run this many frames, then quit (0: until the window closes).
    int frames = 0;
    // Write the last frame here as a PNG before quitting.
    std::string screenshotPath;
    // Measures every frame of the run and prints its line at the end (null: no measuring).
    FrameStats* stats = nullptr;
};

class Window {
public:
    // No window, and so no screenshot, is larger than this a side: its buffers would run to gigabytes.
    static constexpr int kMaxSide = 8192;

    // Starts SDL's video and events ahead of the window, before anything starts a thread: its X11
    // input method reads the compose tables one character at a time through stdio, whose locking
    // costs several milliseconds more once the process has a second thread (the sound output's).
    // Opening the window later finds them started. False when there is no display (Open says why).
    static bool PrepareDisplay();

    // Opens the window and its context, and gives the engine's renderer (added if missing) the GL
    // backend. Null with `error` set when there is no display or no usable GL.
    static std::unique_ptr<Window> Open(Engine& engine, const WindowOptions& options, std::string& error);
    // The same for an engine still to come: the longest part of a start, so a program can make its
    // engine meanwhile (on another thread) and then Attach it.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    // Open, while `work` (making the engine, say) runs on a thread of its own, which has ended when
    // this returns. An SDL thread, so what SDL keeps for a thread that calls it goes with it. Where
    // no thread can be had (the browser build has none), the work is done first.
    static std::unique_ptr<Window> OpenWhile(const WindowOptions& options, std::string& error,
                                             const std::function<void()>& work);
    // Gives the engine's renderer (added if missing) the GL backend and this window's size; events go
    // to the engine from now on. Once, on the thread the window was opened on.
    void Attach(Engine& engine);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands this frame's events to the engine: pointer events to its PointerInput, size changes to
    // the pointer and the renderer (and, in a browser, the page's safe area to the UI), focus and
    // being hidden (a minimised window, a hidden browser tab) to ApplicationPaused. False once the
    // window was closed.
    bool PumpEvents();
    void Present();
    void ToggleFullscreen();
    // Drawable pixels and window points (they differ on high-density screens).
    Vector2 DrawableSize() const;
    Vector2 WindowSize() const;

private:
    Window(SDL_Window* window, void* context, std::unique_ptr<RenderBackend> backend);
    void RefreshSize();
    void SetPaused(bool paused);

    Engine* _engine = nullptr;
    SDL_Window* _window;
    void* _context;
    std::unique_ptr<RenderBackend> _backend;  // the GL backend until an engine takes it
    bool _paused = false;
    bool _minimized = false;
    bool _focused = true;
    bool _hidden = false;
};

}  // namespace Platform
