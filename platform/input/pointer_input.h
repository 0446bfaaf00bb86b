// PointerInput: the engine system that turns the queued mouse and touch events into this frame's pointer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/input/pointer_event.h"

union SDL_Event;

namespace Platform {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    int64_t fingerId = 0;
    Vector2 position{0.0f};  // pixels, bottom-left origin
    TouchPhase phase = TouchPhase::Began;
};

class PointerInput : public EngineSystem {
public:
    static constexpr int kButtonCount = 3;
    static constexpr int kMaxTouches = 10;

    PointerInput();

    // Frame stage 1: applies the queued events. A button changes state at most once per frame: a press
    // and its release queued in the same frame are seen on two frames, so no tap is lost.
    void OnInput() override;

    // The window loop's seam: one call per SDL event; events that are not pointer events are ignored.
    // A touch that SDL also reports as a mouse event is counted once, as a touch. Losing the window's
    // focus lets go of everything held, as no release may follow.
    void FeedSdlEvent(const SDL_Event& event);
    // Our own entry point, shared by the SDL feed and test scripts.
    void Queue(const PointerEvent& event);

    // The screen in pixels, and the window in the units SDL gives mouse positions in (they differ on
    // high-density displays). Without a window both are the 1080×1920 reference screen.
    void SetScreenSize(Vector2 pixels, Vector2 windowPoints = Vector2(0.0f));
    Vector2 ScreenSize() const { return _screenSize; }
    Vector2 WindowSize() const { return _windowSize; }

    // Off: only the first finger down is tracked until it lifts; further fingers are ignored.
    void SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }
    bool MultiTouchEnabled() const { return _multiTouch; }

    bool GetButtonDown(int button) const { return Valid(button) && _down[button]; }
    bool GetButton(int button) const { return Valid(button) && _held[button]; }
    bool GetButtonUp(int button) const { return Valid(button) && _up[button]; }
    Vector2 Position() const { return _position; }
    // The fingers touching this frame (plus those that lifted this frame, phase Ended).
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    // A bad index is a programming error: it asserts, and without assertions gives an empty touch.
    Touch GetTouch(int index) const;
    bool HasPendingEvents() const { return _readIndex < _queue.size(); }

private:
    static bool Valid(int button) { return button >= 0 && button < kButtonCount; }
    // False when the event must wait for the next frame (it would undo an edge of this frame).
    bool Apply(const PointerEvent& event);
    bool ApplyButton(int button, bool pressed);
    bool ApplyCancel();
    Touch* FindTouch(int64_t fingerId);

    std::vector<PointerEvent> _queue;
    size_t _readIndex = 0;
    std::vector<Touch> _touches;
    bool _down[kButtonCount] = {};
    bool _held[kButtonCount] = {};
    bool _up[kButtonCount] = {};
    bool _mouseHeld[kButtonCount] = {};
    bool _primaryIsTouch = false;
    int64_t _primaryFinger = 0;
    Vector2 _position{0.0f};
    Vector2 _screenSize{1080.0f, 1920.0f};
    Vector2 _windowSize{1080.0f, 1920.0f};
    bool _multiTouch = true;
};

}  // namespace Platform
