// Thrower: picking the pair, the drag into the lane with a lead on a running bot, and the release.
#include "game/autoplay/thrower.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/autoplay/dice.h"
#include "game/autoplay/field_view.h"
#include "game/autoplay/finger.h"

namespace Game::Autoplay {

namespace {
using Platform::Vector3;

// Where a finger takes a fighter: about its chest.
constexpr float kGrabHeight = 0.8f;
// The lanes a fighter is held in: across the near half, clear of its sides, and along it in front of
// the fighters' start line, where the holes of the near half leave the ground whole.
constexpr float kLaneHalfWidth = 3.3f;
constexpr float kLaneNear = 3.3f;
constexpr float kLaneFar = 4.3f;
// How far ahead of a running bot to aim: about a snowball's time across the field.
constexpr float kLeadSeconds = 0.6f;
// Close enough to the lane to throw.
constexpr float kOnLane = 0.35f;
// A grab the game did not take (the match had not begun) is given up after this long.
constexpr double kGrabWait = 0.25;
// Held this long past the charge without a bot in sight, the lane is blocked: step aside; held this
// long in all, give up and throw.
constexpr float kSideStepAfter = 1.2f;
constexpr float kGiveUpAfter = 4.0f;

const SeenFighter* Find(const FieldView& field, const Platform::Ref<CharacterController>& fighter) {
    for (const SeenFighter& seen : field.Fighters())
        if (seen.fighter == fighter) return &seen;
    return nullptr;
}

const SeenBot* Find(const FieldView& field, const Platform::Ref<BotController>& bot) {
    for (const SeenBot& seen : field.Bots())
        if (seen.bot == bot) return &seen;
    return nullptr;
}

// A standing bot to throw at: a dazed one stands still, so it goes first; else one drawn at random.
const SeenBot* PickBot(const FieldView& field, Dice& dice) {
    int standing = 0;
    for (const SeenBot& seen : field.Bots()) {
        if (!seen.bot || seen.down) continue;
        if (seen.dazed) return &seen;
        ++standing;
    }
    if (standing == 0) return nullptr;
    int pick = dice.Below(standing);
    for (const SeenBot& seen : field.Bots())
        if (seen.bot && !seen.down && pick-- == 0) return &seen;
    return nullptr;
}

// The free fighter nearest across to the bot.
const SeenFighter* PickFighter(const FieldView& field, float x) {
    const SeenFighter* best = nullptr;
    for (const SeenFighter& seen : field.Fighters()) {
        if (!seen.fighter || seen.down || seen.dazed || seen.throwing || seen.held) continue;
        if (!best || std::fabs(seen.position.x - x) < std::fabs(best->position.x - x)) best = &seen;
    }
    return best;
}
}  // namespace

bool Thrower::Begin(double now, const FieldView& field, Finger& finger, Dice& dice) {
    const SeenBot* bot = PickBot(field, dice);
    if (!bot) return false;
    const SeenFighter* fighter = PickFighter(field, bot->position.x);
    if (!fighter) return false;
    const std::optional<Platform::Vector2> at =
        FieldView::ScreenOf(fighter->position + Vector3(0, kGrabHeight, 0));
    if (!at) return false;
    finger.Press(*at);
    _active = true;
    _fighter = fighter->fighter;
    _bot = bot->bot;
    _pressedAt = now;
    _laneZ = dice.Between(kLaneNear, kLaneFar);
    _charge = dice.Between(1.0f, 1.6f);
    _sideStep = 0;
    return true;
}

void Thrower::End(Finger& finger, double now, float pauseLow, float pauseHigh, Dice& dice) {
    finger.Lift();
    _active = false;
    _fighter.Reset();
    _bot.Reset();
    _readyAt = now + dice.Between(pauseLow, pauseHigh);
}

void Thrower::Stop(Finger& finger) {
    if (_active) finger.Lift();
    _active = false;
    _fighter.Reset();
    _bot.Reset();
}

void Thrower::Frame(double now, bool toLose, const FieldView& field, Finger& finger, Dice& dice) {
    if (!_active) {
        if (now >= _readyAt && !Begin(now, field, finger, dice)) _readyAt = now + 0.1;
        return;
    }
    const SeenFighter* fighter = Find(field, _fighter);
    if (!fighter || fighter->down || fighter->dazed) {
        // Hit in the hand: the game drops it; lift the finger and take another.
        End(finger, now, 0.2f, 0.5f, dice);
        return;
    }
    if (!fighter->held) {
        if (now - _pressedAt > kGrabWait) End(finger, now, 0.3f, 0.6f, dice);
        return;
    }
    const SeenBot* bot = Find(field, _bot);
    if (!bot || bot->down) {
        bot = PickBot(field, dice);
        if (!bot) {
            End(finger, now, 0.2f, 0.4f, dice);
            return;
        }
        _bot = bot->bot;
    }

    const float heldFor = static_cast<float>(now - _pressedAt);
    const float lead = toLose ? 0.0f : bot->velocity.x * kLeadSeconds;
    const float x = std::clamp(bot->position.x + lead + _sideStep, -kLaneHalfWidth, kLaneHalfWidth);
    if (const auto at = FieldView::ScreenOf(Vector3(x, 0, _laneZ))) finger.MoveTo(*at);
    if (toLose) return;

    const bool onLane = std::fabs(fighter->position.x - x) < kOnLane;
    if (heldFor >= _charge && onLane && fighter->aimOnBot) {
        ++_throws;
        End(finger, now, 0.15f, 0.45f, dice);
    } else if (heldFor >= _charge + kSideStepAfter && _sideStep == 0) {
        _sideStep = dice.Chance(0.5f) ? 1.0f : -1.0f;
    } else if (heldFor >= kGiveUpAfter) {
        ++_throws;
        End(finger, now, 0.15f, 0.45f, dice);
    }
}

}  // namespace Game::Autoplay
