// Finger: touches given to the platform's pointer script, as finger 0 of a touch screen.
#include "game/autoplay/finger.h"

namespace Game::Autoplay {

void Finger::Tap(Platform::Vector2 at) {
    if (_down) Lift();
    // A press and its release queued together are seen on two frames: the tap is never lost.
    _script.InjectPress(at);
    _script.InjectRelease(at);
    _at = at;
}

void Finger::Press(Platform::Vector2 at) {
    if (_down) Lift();
    _script.InjectPress(at);
    _down = true;
    _at = at;
}

void Finger::MoveTo(Platform::Vector2 at) {
    if (!_down || at == _at) return;
    _script.InjectMove(at);
    _at = at;
}

void Finger::Lift() {
    _swipeFrames = 0;
    if (!_down) return;
    _script.InjectRelease(_at);
    _down = false;
}

void Finger::Swipe(Platform::Vector2 from, Platform::Vector2 to, int frames) {
    Press(from);
    _swipeTo = to;
    _swipeFrames = frames > 0 ? frames : 1;
}

void Finger::Step() {
    if (_swipeFrames <= 0) return;
    MoveTo(_at + (_swipeTo - _at) / static_cast<float>(_swipeFrames));
    if (--_swipeFrames == 0) Lift();
}

}  // namespace Game::Autoplay
