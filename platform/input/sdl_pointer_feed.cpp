// PointerInput::FeedSdlEvent: SDL mouse and finger events in window space become our pointer events.
#include <SDL_events.h>
#include <SDL_touch.h>

#include "platform/input/pointer_input.h"

namespace Platform {
namespace {
// Window events are converted to bottom-left pixel positions and passed to Queue(), so no button
// or touch state changes here. Mouse positions are scaled from window units to pixels, while
// finger positions arrive as fractions of the window. Both conversions use the sizes from
// SetScreenSize(), which must be current before events are fed.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

void PointerInput::FeedSdlEvent(const SDL_Event& event) {
    // SDL's y grows downwards; ours grows upwards from the bottom edge.
    const Vector2 mouseScale(_screenSize.x / _windowSize.x, _screenSize.y / _windowSize.y);
    // With a 1080×1920 screen and a 540×960 window the scale is 2, so (100, 200) becomes (200,
    // 1520).
    auto fromMouse = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * mouseScale.x,
                       _screenSize.y - static_cast<float>(y) * mouseScale.y);
    };
    // On a 1080×1920 screen, (0.5, 0.25) becomes (540, 1440).
    auto fromFinger = [&](float x, float y) {
        return Vector2(x * _screenSize.x, (1.0f - y) * _screenSize.y);
    };

    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL makes mouse events out of touches under this id; the finger events already cover
            // them.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            Queue({PointerAction::Move, PointerSource::Mouse, 0, fromMouse(event.motion.x, event.motion.y)});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            const int button = MouseButtonIndex(event.button.button);
            // Extra mouse buttons have no index in our events and are dropped.
            if (button < 0) return;
            const PointerAction action =
                event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Press : PointerAction::Release;
            Queue({action, PointerSource::Mouse, button, fromMouse(event.button.x, event.button.y)});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const PointerAction action = event.type == SDL_FINGERDOWN ? PointerAction::Press
                                         : event.type == SDL_FINGERUP ? PointerAction::Release
                                                                      : PointerAction::Move;
            Queue({action, PointerSource::Touch, static_cast<int64_t>(event.tfinger.fingerId),
                   fromFinger(event.tfinger.x, event.tfinger.y)});
            return;
        }
        case SDL_WINDOWEVENT:
            // The cancel joins the queue behind earlier events, so a press queued just before it
            // is still seen for a frame.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                Queue({PointerAction::Cancel, PointerSource::Mouse, 0, _position});
            return;
        default:
            return;
    }
}

}  // namespace Platform
