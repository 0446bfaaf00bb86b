// Window on SDL2: GL 3.3 core first, GLES 3.0 if the driver offers only that; events become the
// pointer, the screen size and the pause notifications of the engine.
#include "platform/app/window.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/app/window_size.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/pointer_input.h"
#include "platform/render/gl/gl_backend.h"
#include "platform/render/null/null_backend.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_system.h"

#if defined(__EMSCRIPTEN__)
// C linkage gives the symbol a plain, unmangled name, so it can be supplied from outside C++. The
// caller passes room for four floats, as RefreshSize does.
extern "C" void snowfight_safe_area(float* insets);
#endif

namespace Platform {
namespace {

// Tries both kinds of context, the preferred one first: with `gles` true that is ES 3.0, then core
// 3.3. The attributes are set again before each attempt because SDL reads them when the context is
// created. Null when both fail, and SDL_GetError then tells why.
SDL_GLContext CreateContext(SDL_Window* window, bool gles) {
    struct Attempt {
        int profile, major, minor;
    };
    const Attempt core{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, es{SDL_GL_CONTEXT_PROFILE_ES, 3, 0};
    const Attempt attempts[] = {gles ? es : core, gles ? core : es};
    for (const Attempt& a : attempts) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) return context;
    }
    return nullptr;
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// Shrinks width x height to fit maxWidth x maxHeight, keeping its shape as far as the smallest side
// allows; says so when it does.
void FitInside(int& width, int& height, int maxWidth, int maxHeight, const std::string& why) {
    // FitWindow gives back the size unchanged when it fits, so equality means there is nothing to
    // do or to log. A 1000x2000 window in a 1920x1000 bound scales by min(1.92, 0.5) and becomes
    // 500x1000.
    const WindowSize fitted = FitWindow({width, height}, {maxWidth, maxHeight});
    if (fitted == WindowSize{width, height}) return;
    Log::Warning("Window: " + SizeText(width, height) + " " + why + "; opening it at " +
                 SizeText(fitted.width, fitted.height));
    width = fitted.width;
    height = fitted.height;
}

}  // namespace

// SDL counts the starts of a subsystem. After a success here, the init in Open only raises the
// count, and the quit on Open's failure paths takes back just that one.
bool Window::PrepareDisplay() {
    // Kept up for the life of the process, as Open keeps it: a failed start leaves nothing behind.
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

std::unique_ptr<Window> Window::Open(Engine& engine, const WindowOptions& options, std::string& error) {
    // All that can fail happens before the engine is touched, so an engine whose window could not
    // be opened keeps its systems as they were.
    std::unique_ptr<Window> window = Open(options, error);
    if (window) window->Attach(engine);
    return window;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // From here on each failure undoes what was made so far, newest first: context, window,
    // subsystem. A success keeps the subsystem's count, which the destructor leaves alone too.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("No display to open a window on (") + SDL_GetError() + "); run with --headless";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // These two drivers show nothing on a screen. They are accepted when the options allow it or
    // when SDL_VIDEODRIVER names the very driver in use, in upper or lower case: "dummy" running
    // because the variable says "dummy" goes on, "dummy" with the variable unset is an error.
    const bool offscreen =
        driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (offscreen && !options.allowOffscreen && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        error = "No display to open a window on; run with --headless";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    int width = options.width, height = options.height;
    // The fixed limit comes first and holds even where the screen is not consulted below.
    // 16384x8192 scales by 0.5 to 8192x4096.
    FitInside(width, height, kMaxSide, kMaxSide,
              "is larger than " + std::to_string(kMaxSide) + " pixels a side");
    // The usable area of the first display. When SDL cannot tell it, or reports an empty one, the
    // size stays as it is: fitting into a zero bound would shrink the window to nothing.
    SDL_Rect usable{};
    if (options.fitScreen && !offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
        usable.h > 0)
        FitInside(width, height, usable.w, usable.h,
                  "does not fit the screen (" + SizeText(usable.w, usable.h) + ")");
    // SDL picks its GL loader (GLX or EGL) when the window is made, from the profile asked for then.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.preferGles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    // Set before SDL_CreateWindow, because the window's pixel format is chosen when it is made;
    // later changes would not reach it.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed, the drawable can have more pixels than the window has points, so the
    // two sizes are asked for separately elsewhere. The fullscreen flag used here keeps the
    // desktop's resolution instead of switching modes.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        error = std::string("Cannot open a window (") + SDL_GetError() + "); run with --headless";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext context = CreateContext(window, options.preferGles);
    if (!context) {
        // The reason is read before the cleanup, since further SDL calls may replace it.
        error = std::string("No OpenGL 3.3 or OpenGL ES 3.0 context (") + SDL_GetError() +
                "); run with --headless";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // GL calls act on the context current on the calling thread, so this goes before the swap
    // interval and the backend.
    SDL_GL_MakeCurrent(window, context);
    // The loop paces frames itself; a swap that waits for the display would add to that.
    SDL_GL_SetSwapInterval(0);
    std::unique_ptr<GlBackend> backend = GlBackend::Create();
    if (!backend) {
        error = "The OpenGL driver cannot run the renderer's shaders; run with --headless";
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. The window takes over the SDL
    // window, the context and the backend here, and its destructor releases them.
    return std::unique_ptr<Window>(new Window(window, context, std::move(backend)));
}

std::unique_ptr<Window> Window::OpenWhile(const WindowOptions& options, std::string& error,
                                          const std::function<void()>& work) {
    // A lambda without captures converts to the C function pointer SDL wants. `work` travels as a
    // pointer to the caller's object, which stays valid because the thread is waited for before
    // returning.
    auto run = [](void* data) {
        (*static_cast<const std::function<void()>*>(data))();
        return 0;
    };
    SDL_Thread* thread = SDL_CreateThread(run, "OpenWhile", const_cast<std::function<void()>*>(&work));
    if (!thread) work();
    std::unique_ptr<Window> window = Open(options, error);
    // Waited for even when Open failed, so the caller can use what `work` made, or drop it,
    // without racing the thread.
    if (thread) SDL_WaitThread(thread, nullptr);
    return window;
}

// Moving the backend out leaves `_backend` empty, so a second call would hand the renderer a null
// one. The size is sent last, when a renderer exists to receive it.
void Window::Attach(Engine& engine) {
    _engine = &engine;
    Renderer* renderer = engine.GetSystem<Renderer>();
    // The NullBackend is only a stand-by for making the system; the next statement replaces it
    // with the window's own backend.
    if (!renderer) renderer = &engine.AddSystem<Renderer>(std::make_unique<NullBackend>());
    renderer->SetBackend(std::move(_backend));
    RefreshSize();
}

Window::Window(SDL_Window* window, void* context, std::unique_ptr<RenderBackend> backend)
    : _window(window), _context(context), _backend(std::move(backend)) {}

Window::~Window() {
    // The GL backend's objects belong to this context: drop them while it is still current.
    _backend.reset();
    // Once attached, the GL backend sits in the renderer and the reset above finds nothing.
    // Replacing it takes it out before the context goes and leaves the engine a renderer without a
    // window. `_engine` is a plain pointer, so the engine must still exist here.
    if (Renderer* renderer = _engine ? _engine->GetSystem<Renderer>() : nullptr)
        renderer->SetBackend(std::make_unique<NullBackend>());
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    // The video subsystem stays up: shutting it unloads the GL driver, whose allocations would then
    // read as leaks, and a later window in the same process opens faster.
}

Vector2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 Window::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Sends the current sizes to whichever systems exist; before Attach there is nobody to tell. The
// pointer gets both sizes because SDL reports the mouse in points while drawing is in pixels: at a
// density of 2, 540x1080 points are 1080x2160 pixels.
void Window::RefreshSize() {
    const Vector2 pixels = DrawableSize(), points = WindowSize();
    if (!_engine) return;
    if (PointerInput* pointer = _engine->GetSystem<PointerInput>()) pointer->SetScreenSize(pixels, points);
    if (Renderer* renderer = _engine->GetSystem<Renderer>())
        renderer->SetScreenSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
#if defined(__EMSCRIPTEN__)
    // A phone's notch and home indicator: the page reads its insets, a resize follows their change.
    float insets[4] = {};
    snowfight_safe_area(insets);
    if (UiSystem* ui = _engine->GetSystem<UiSystem>())
        ui->SetSafeAreaInsets({insets[0], insets[1], insets[2], insets[3]});
#endif
}

// Raises ApplicationPaused on a change only, so losing focus and then being minimised notifies
// once. The new state is stored before the handlers run.
void Window::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (_engine) _engine->ApplicationPaused.Raise(paused);
}

void Window::ToggleFullscreen() {
    // The desktop fullscreen flag contains the bit of plain fullscreen, so this is true for either
    // kind.
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    RefreshSize();
}

// Empties the whole queue even after a close, so events behind it are still handled. `open` is
// local: the close shows in the result of this call, and the caller has to act on it.
bool Window::PumpEvents() {
    PointerInput* pointer = _engine ? _engine->GetSystem<PointerInput>() : nullptr;
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_KEYDOWN:
                // Repeats are ignored, or holding F11 would flip the mode over and over. Key
                // presses end here and do not reach the pointer.
                if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    // One resize can send both events. The second refresh does no harm, since it
                    // reads the current size rather than the event's.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        RefreshSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        _focused = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        _focused = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        _minimized = true;
                        break;
                    // A browser tab going out of sight: the page stops its frames, the game pauses.
                    case SDL_WINDOWEVENT_HIDDEN:
                        _hidden = true;
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        _hidden = false;
                        break;
                    // A minimised window can come back maximised, so either event ends the
                    // minimised state.
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        _minimized = false;
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        open = false;
                        break;
                    default:
                        break;
                }
                // Worked out from all three flags, so clearing one does not resume the game while
                // another still holds. A window restored without focus stays paused until
                // FOCUS_GAINED arrives.
                SetPaused(_minimized || !_focused || _hidden);
                break;
            default:
                if (pointer) pointer->FeedSdlEvent(event);
                break;
        }
    }
    return open;
}

void Window::Present() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace Platform
