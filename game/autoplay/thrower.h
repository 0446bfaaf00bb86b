// Thrower: the built-in player's hand in a match: grabs a fighter that is up, drags it into the lane a
// bot will run into, holds for a charge until the aiming line shows the bot, and lets go. Playing to
// lose, it holds the fighter in a bot's lane and never throws.
#pragma once

#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace Game {
class BotController;
class CharacterController;
}  // namespace Game

namespace Game::Autoplay {

class Dice;
class FieldView;
class Finger;

class Thrower {
public:
    // One frame of play at `now` (the real clock, seconds).
    void Frame(double now, bool toLose, const FieldView& field, Finger& finger, Dice& dice);
    // Lets go at once, without a throw to wait for (a panel came up, the match ended).
    void Stop(Finger& finger);
    bool Active() const { return _active; }
    int Throws() const { return _throws; }

private:
    bool Begin(double now, const FieldView& field, Finger& finger, Dice& dice);
    void End(Finger& finger, double now, float pauseLow, float pauseHigh, Dice& dice);

    bool _active = false;
    Platform::Ref<CharacterController> _fighter;
    Platform::Ref<BotController> _bot;
    double _pressedAt = 0;
    double _readyAt = 0;
    float _laneZ = 0;
    float _charge = 0;
    float _sideStep = 0;  // across the lane, when something of our own stands in the way
    int _throws = 0;
};

}  // namespace Game::Autoplay
