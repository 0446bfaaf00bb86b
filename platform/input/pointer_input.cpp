// PointerInput: applies queued mouse and touch events to the one primary pointer, frame by frame.
#include "platform/input/pointer_input.h"

#include <algorithm>

#include "platform/engine/assert.h"

namespace Platform {

// Turns queued mouse and touch events into state that holds for one frame: button edges, held
// buttons, a list of touches and one position shared by the mouse and the primary finger. Queue
// only stores events; OnInput clears the last frame's edges, then applies events in order until
// one has to wait for the next frame. OnGameHeld hides presses from the game while an overlay is
// up, and a hidden press stays hidden until it is lifted.
PointerInput::PointerInput() : EngineSystem(FrameStage::Input) {
    _queue.reserve(256);
    _touches.reserve(kMaxTouches);
}

// Ended touches are erased at the start of each OnInput, so an index may name another finger in
// the next frame; fingerId is what identifies one.
Touch PointerInput::GetTouch(int index) const {
    const bool valid = index >= 0 && index < TouchCount();
    PLATFORM_ASSERT(valid, "touch index out of range");
    return valid ? _touches[static_cast<size_t>(index)] : Touch{};
}

void PointerInput::SetScreenSize(Vector2 pixels, Vector2 windowPoints) {
    _screenSize = pixels;
    // Both window sides must be positive, otherwise the pixel size stands in for the window size.
    _windowSize = (windowPoints.x > 0 && windowPoints.y > 0) ? windowPoints : pixels;
}

void PointerInput::Queue(const PointerEvent& event) {
    if (_readIndex > 0 && _readIndex == _queue.size()) {
        _queue.clear();
        _readIndex = 0;
    }
    _queue.push_back(event);
}

void PointerInput::OnGameHeld(bool held) {
    _overlayHolds = held;
    if (!held) return;
    for (int b = 0; b < kButtonCount; ++b) {
        // Tested before _hidden is updated below, so a repeated call with held set does not ask
        // for a second release of the same button.
        if (_held[b] && !_hidden[b]) {
            _cancelUp[b] = true;
            _cancelPending = true;
        }
        _hidden[b] = _hidden[b] || _held[b];
    }
    _touchesHidden = _touchesHidden || !_touches.empty();
}

void PointerInput::RevealLiftedPresses() {
    // The releases shown at the end of the previous OnInput have lasted their one frame.
    if (_showCancel) {
        _showCancel = false;
        std::fill(std::begin(_cancelUp), std::end(_cancelUp), false);
    }
    if (_overlayHolds) return;
    // Checked before this frame's events: a release and the next press are always two frames apart.
    for (int b = 0; b < kButtonCount; ++b)
        if (!_held[b]) _hidden[b] = false;
    if (_touches.empty()) _touchesHidden = false;
}

void PointerInput::HideOverlayPresses() {
    if (_overlayHolds) {
        // _up counts as well: a button let go under the overlay is no longer held, yet its release
        // must stay hidden this frame.
        for (int b = 0; b < kButtonCount; ++b) _hidden[b] = _hidden[b] || _held[b] || _up[b];
        _touchesHidden = _touchesHidden || !_touches.empty();
    } else if (_cancelPending) {
        // The first frame after the overlay: the game lets go of what it held when it came up.
        _cancelPending = false;
        _showCancel = true;
    }
}

void PointerInput::OnInput() {
    std::fill(std::begin(_down), std::end(_down), false);
    std::fill(std::begin(_up), std::end(_up), false);
    // Touches that ended stayed in the list for one frame so that readers could see the Ended
    // phase.
    std::erase_if(_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : _touches) t.phase = TouchPhase::Stationary;
    RevealLiftedPresses();

    while (_readIndex < _queue.size()) {
        // Stopping, not skipping, keeps the order. Press, release, press of one button queued
        // together spread over three frames: down, up, down.
        if (!Apply(_queue[_readIndex])) break;
        ++_readIndex;
    }
    if (_readIndex == _queue.size()) {
        _queue.clear();
        _readIndex = 0;
    } else if (_readIndex > 0) {
        _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(_readIndex));
        _readIndex = 0;
    }
    HideOverlayPresses();
}

// Ended entries are passed over, so a finger id used again in the same frame counts as a new
// touch.
Touch* PointerInput::FindTouch(int64_t fingerId) {
    for (Touch& t : _touches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

// True means the event is used up, even if it changed nothing; false means it must be tried again
// next frame, because the button already has the opposite edge in this one.
bool PointerInput::ApplyButton(int button, bool pressed) {
    if (!Valid(button)) return true;
    if (pressed) {
        if (_held[button]) return true;
        if (_up[button]) return false;
        _held[button] = true;
        _down[button] = true;
    } else {
        if (!_held[button]) return true;
        if (_down[button]) return false;
        _held[button] = false;
        _up[button] = true;
    }
    return true;
}

bool PointerInput::ApplyCancel() {
    for (int b = 0; b < kButtonCount; ++b)
        if (_held[b] && _down[b]) return false;  // let this frame see the press first
    // No release can be refused here, as the loop above returned before changing anything if a
    // held button went down this frame.
    for (int b = 0; b < kButtonCount; ++b) {
        ApplyButton(b, false);
        _mouseHeld[b] = false;
    }
    for (Touch& t : _touches) t.phase = TouchPhase::Ended;
    _primaryIsTouch = false;
    return true;
}

bool PointerInput::Apply(const PointerEvent& e) {
    if (e.action == PointerAction::Cancel) return ApplyCancel();
    if (e.source == PointerSource::Mouse) {
        const int button = static_cast<int>(e.id);
        switch (e.action) {
            case PointerAction::Move:
                if (!_primaryIsTouch) _position = e.position;
                return true;
            case PointerAction::Press:
                if (_primaryIsTouch && button == 0) return true;  // the finger owns the pointer
                if (button == 0 && _held[0] && !_mouseHeld[0]) return true;
                if (!ApplyButton(button, true)) return false;
                // Remembers that the mouse made this press, so a mouse release cannot lift a
                // button held by a finger.
                if (Valid(button)) _mouseHeld[button] = true;
                _position = e.position;
                return true;
            case PointerAction::Release:
                if (!Valid(button) || !_mouseHeld[button]) return true;
                if (!ApplyButton(button, false)) return false;
                _mouseHeld[button] = false;
                _position = e.position;
                return true;
            case PointerAction::Cancel:
                return true;
        }
        return true;
    }

    switch (e.action) {
        case PointerAction::Press: {
            if (FindTouch(e.id)) return true;
            const bool anyTouching = std::any_of(_touches.begin(), _touches.end(),
                                                 [](const Touch& t) { return t.phase != TouchPhase::Ended; });
            if (anyTouching && !_multiTouch) return true;
            // Fingers that ended this frame still take up a slot. A press over the limit is
            // dropped, and so are that finger's later moves and release.
            if (static_cast<int>(_touches.size()) >= kMaxTouches) return true;
            // Decided only at the press: a second finger is not promoted when the primary one
            // lifts.
            const bool becomesPrimary = !_primaryIsTouch && !_mouseHeld[0];
            // Comes before the touch is added, so a press that has to wait leaves nothing behind
            // to be added twice.
            if (becomesPrimary && !ApplyButton(0, true)) return false;
            _touches.push_back({e.id, e.position, TouchPhase::Began});
            if (becomesPrimary) {
                _primaryIsTouch = true;
                _primaryFinger = e.id;
                _position = e.position;
            }
            return true;
        }
        case PointerAction::Move: {
            Touch* t = FindTouch(e.id);
            if (!t) return true;
            t->position = e.position;
            // A finger that lands and moves in the same frame still reports Began.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            if (_primaryIsTouch && _primaryFinger == e.id) _position = e.position;
            return true;
        }
        case PointerAction::Release: {
            Touch* t = FindTouch(e.id);
            if (!t) return true;
            const bool primary = _primaryIsTouch && _primaryFinger == e.id;
            if (primary && !ApplyButton(0, false)) return false;
            t->position = e.position;
            t->phase = TouchPhase::Ended;
            if (primary) {
                _primaryIsTouch = false;
                _position = e.position;
            }
            return true;
        }
        case PointerAction::Cancel:
            return true;
    }
    return true;
}

}  // namespace Platform
