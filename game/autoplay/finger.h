// Finger: the built-in player's touch on the screen, through the same pointer queue as a person's: taps,
// holds and drags, and swipes spread over frames.
#pragma once

#include "platform/engine/math.h"
#include "platform/input/pointer_script.h"

namespace Game::Autoplay {

class Finger {
public:
    explicit Finger(Platform::PointerInput& input) : _script(input) {}

    // Positions are screen pixels, origin at the bottom left. Each event reaches the game at the next
    // frame's input stage, as a real touch does.
    void Tap(Platform::Vector2 at);
    void Press(Platform::Vector2 at);
    void MoveTo(Platform::Vector2 at);
    void Lift();
    // Down at `from`, along to `to` over `frames` frames (driven by Step), then up.
    void Swipe(Platform::Vector2 from, Platform::Vector2 to, int frames);
    // Once a frame: carries a swipe on.
    void Step();

    bool Down() const { return _down; }
    bool Swiping() const { return _swipeFrames > 0; }
    Platform::Vector2 Position() const { return _at; }

private:
    Platform::PointerScript _script;
    bool _down = false;
    Platform::Vector2 _at{0.0f};
    Platform::Vector2 _swipeTo{0.0f};
    int _swipeFrames = 0;
};

}  // namespace Game::Autoplay
