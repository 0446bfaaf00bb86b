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

    // The game's reads. While the game is held under a full-screen overlay, a press or touch made
    // then (or held when it came up) is not the game's: it stays hidden until it lifts, so the
    // overlay's touches never reach the game. A press the game held when the overlay came up ends
    // for it with a release on the first frame after the overlay, so nothing stays grabbed.
    bool GetButtonDown(int button) const { return Valid(button) && _down[button] && !_hidden[button]; }
    bool GetButton(int button) const { return Valid(button) && _held[button] && !_hidden[button]; }
    bool GetButtonUp(int button) const {
        return Valid(button) && ((_up[button] && !_hidden[button]) || (_showCancel && _cancelUp[button]));
    }
    Vector2 Position() const { return _position; }
    // The fingers touching this frame (plus those that lifted this frame, phase Ended).
    int TouchCount() const { return _touchesHidden ? 0 : static_cast<int>(_touches.size()); }
    // Below TouchCount(). A bad index is a programming error: it asserts, and without assertions gives
    // an empty touch.
    Touch GetTouch(int index) const;
    bool HasPendingEvents() const { return _readIndex < _queue.size(); }

    // The pointer as it is, whoever may see it: for the UI's routing, which itself decides which
    // canvases get it while the game is held.
    bool RawButtonDown(int button) const { return Valid(button) && _down[button]; }
    bool RawButton(int button) const { return Valid(button) && _held[button]; }
    bool RawButtonUp(int button) const { return Valid(button) && _up[button]; }

    void OnGameHeld(bool held) override;

private:
    static bool Valid(int button) { return button >= 0 && button < kButtonCount; }
    // False when the event must wait for the next frame (it would undo an edge of this frame).
    bool Apply(const PointerEvent& event);
    bool ApplyButton(int button, bool pressed);
    bool ApplyCancel();
    Touch* FindTouch(int64_t fingerId);
    void RevealLiftedPresses();
    void HideOverlayPresses();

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
    // The game's view while an overlay holds it and until the presses made under it have lifted.
    bool _overlayHolds = false;
    bool _hidden[kButtonCount] = {};    // this button's press (or its last release) is not the game's
    bool _touchesHidden = false;        // some finger down now touched under the overlay
    bool _cancelUp[kButtonCount] = {};  // buttons the game held when the overlay came up
    bool _cancelPending = false;
    bool _showCancel = false;  // this frame shows the game those buttons' release
};

}  // namespace Platform
