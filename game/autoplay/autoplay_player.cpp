// AutoplayPlayer: what the player makes of each sight, and what it presses in answer.
#include "game/autoplay/autoplay_player.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace Game::Autoplay {

namespace {
// A person takes in the screen a few times a second, not every frame.
constexpr double kGlance = 0.1;
// How often the player chooses on its own what a plan does not fix.
constexpr float kStoreChance = 0.15f;
// Rolled once for a panel and not at each glance, since the answer is kept in _panelChoice.
constexpr float kFiveTimesChance = 0.35f;
constexpr float kReviveChance = 0.5f;
// How long a video asked for may take to come up before the player gives up on it.
constexpr double kVideoWait = 1.5;
}  // namespace

AutoplayPlayer::AutoplayPlayer(Platform::PointerInput& input, uint64_t seed, AutoplayPlan plan)
    : EngineSystem(Platform::FrameStage::Render), _finger(input), _dice(seed), _plan(std::move(plan)) {}

PlayerStats AutoplayPlayer::Stats() const {
    PlayerStats stats = _stats;
    // The thrower keeps its own count, so it is merged into the copy handed out.
    stats.throws = _thrower.Throws();
    return stats;
}

// Works at two rates: the finger and the throwing advance every frame, while reading the screen
// and choosing an answer wait for the next glance.
void AutoplayPlayer::OnRender() {
    Platform::Engine* engine = Platform::Engine::Current();
    if (!engine) return;
    const double now = engine->GetClocks().realtimeSinceStartup;
    _finger.Step();
    // A held game stops only the throwing; the finger and the glances go on, so a panel can be
    // answered during the hold.
    if (!engine->IsGameHeld()) {
        _field.Watch(Platform::Time::DeltaTime());
        if (_playing && _seen == Seen::Field)
            _thrower.Frame(now, _style == Choice::Lose, _field, _finger, _dice);
    }
    if (now >= _nextGlance) {
        // Counted from now, not from the time it was due: a glance due at 5.0 but made at 5.3 is
        // followed by one at 5.4, with no catching up.
        _nextGlance = now + kGlance;
        Glance(now);
    }
}

// The first match wins, so an advert is recognised even if the words of a panel are found with it.
// Field is what remains when nothing else matches.
AutoplayPlayer::Seen AutoplayPlayer::Recognise() const {
    // An advert's card names its kind in its corner; the store names its page.
    if (_screen.Shows({"Rewarded video", "Interstitial"})) return Seen::Advert;
    if (StoreVisit::PageTitled(_screen)) return Seen::Store;
    if (_screen.Shows({"LEVEL COMPLETE!", "YOU WIN!"}) || _screen.ControlShowing({"x5"})) return Seen::Win;
    if (_screen.Shows({"DEFEATED!", "KNOCKED OUT"}) ||
        _screen.ControlShowing({"REVIVE", "TRY AGAIN", "RETRY"}))
        return Seen::Lose;
    if (_screen.Shows({"TAP TO START"})) return Seen::TapToStart;
    return Seen::Field;
}

void AutoplayPlayer::Glance(double now) {
    _screen.Look();
    const Seen seen = Recognise();
    if (seen != _seen) {
        // Going from Lose to Advert and back to Lose leaves _lastPanel at Lose, so _videoAsked
        // survives and the player moves on to the restart instead of asking for a second video.
        if (seen != Seen::Advert && seen != _lastPanel) {
            // A new sight, not the one an advert interrupted: its choices are still to be made.
            _panelChoice.reset();
            _videoAsked = false;
            _lastPanel = seen;
        }
        // The thrower and the taps share one finger, so throwing ends before a panel is answered.
        if (seen != Seen::Field) _thrower.Stop(_finger);
        if (seen == Seen::Win || seen == Seen::Lose) {
            _playing = false;
            // Coming back from the store resets _panelChoice, so this flag is what prevents a
            // second visit; it is cleared only when a match has ended.
            _storeVisited = false;
        }
        // After a revive the field returns without "TAP TO START", so the match has to be begun
        // here.
        if (seen == Seen::Field && _resumeOnField) {
            _resumeOnField = false;
            BeginMatch();
        }
        _seen = seen;
        // Each new sight sets a delay, and the answers below do nothing until it has passed.
        _actAt = now + Reaction();
    }
    switch (seen) {
        case Seen::Advert:
            AnswerAdvert(now);
            break;
        case Seen::Store:
            // A store page with no visit under way is only to be closed.
            if (!_store.Active()) _store.CloseOnly();
            _store.Step(now, _screen, _finger, _dice);
            break;
        case Seen::Win:
            AnswerWin(now);
            break;
        case Seen::Lose:
            AnswerLose(now);
            break;
        case Seen::TapToStart:
            AnswerTapToStart(now);
            break;
        case Seen::Field:
            if (_field.Stale()) _field.Find();
            if (_playing) WatchCoins();
            break;
        case Seen::Nothing:
            break;
    }
}

void AutoplayPlayer::AnswerAdvert(double now) {
    if (now < _actAt) return;
    // A video is closed once it says the reward is earned; an interstitial as soon as it can be.
    const bool rewarded = _screen.TextStartingWith("Reward earned") != nullptr;
    const bool closable = rewarded || !_screen.Shows({"Rewarded video"});
    const SeenControl* close = _screen.ControlShowing({"X"}, true);
    if (!close || !closable) return;
    _finger.Tap(close->rect.Center());
    ++_stats.advertsClosed;
    // Gives the card a second to go away, so that it is not tapped and counted again at the next
    // glance.
    _actAt = now + 1.0;
}

void AutoplayPlayer::AnswerWin(double now) {
    if (now < _actAt) return;
    // The argument of value_or is evaluated either way, so the dice are rolled even when the plan
    // decides.
    if (!_panelChoice)
        _panelChoice = _plan.Take(Moment::WinPanel)
                           .value_or(_dice.Chance(kFiveTimesChance) ? Choice::FiveTimes : Choice::Next);
    // With x5 absent or not interactable, or the video already asked for, control falls through to
    // the next-level button.
    if (*_panelChoice == Choice::FiveTimes && !_videoAsked) {
        const SeenControl* fiveTimes = _screen.ControlShowing({"x5"});
        if (fiveTimes && fiveTimes->interactable) {
            _finger.Tap(fiveTimes->rect.Center());
            _videoAsked = true;
            ++_stats.fiveTimes;
            _actAt = now + kVideoWait;
            return;
        }
    }
    if (const SeenControl* next = _screen.ControlShowing({"NEXT", "LEVEL"})) {
        _finger.Tap(next->rect.Center());
        _actAt = now + 1.0;
    }
}

void AutoplayPlayer::AnswerLose(double now) {
    if (now < _actAt) return;
    if (!_panelChoice)
        _panelChoice = _plan.Take(Moment::LosePanel)
                           .value_or(_dice.Chance(kReviveChance) ? Choice::Revive : Choice::Restart);
    if (*_panelChoice == Choice::Revive && !_videoAsked) {
        if (const SeenControl* revive = _screen.ControlShowing({"REVIVE"})) {
            _finger.Tap(revive->rect.Center());
            _videoAsked = true;
            // Remembered across the advert, until the field is seen again.
            _resumeOnField = true;
            ++_stats.revives;
            _actAt = now + kVideoWait;
            return;
        }
    }
    // No video came (none was ready), or the player gives up: the level again from its start.
    if (const SeenControl* restart = _screen.ControlShowing({"TRY AGAIN", "RETRY"})) {
        _finger.Tap(restart->rect.Center());
        // The level starts over, so its match is begun by the tap on "TAP TO START" and not by the
        // sight of the field.
        _resumeOnField = false;
        ++_stats.restarts;
        _actAt = now + 1.0;
    }
}

void AutoplayPlayer::AnswerTapToStart(double now) {
    if (_field.Stale()) _field.Find();
    // A visit under way has the turn, even while the start screen is still what is seen.
    if (_store.Active()) {
        _store.Step(now, _screen, _finger, _dice);
        return;
    }
    if (now < _actAt) return;
    if (!_panelChoice)
        _panelChoice =
            _plan.Take(Moment::LevelStart)
                .value_or(!_storeVisited && _dice.Chance(kStoreChance) ? Choice::Store : Choice::Play);
    if (*_panelChoice == Choice::Store && !_storeVisited) {
        _storeVisited = true;
        ++_stats.storeVisits;
        // A counter that cannot be read goes in as 0.
        _store.Begin(_screen.NumberInTopCorner(true).value_or(0),
                     _screen.NumberInTopCorner(false).value_or(0), _dice);
        _store.Step(now, _screen, _finger, _dice);
        return;
    }
    const SeenText* call = _screen.TextReading("TAP TO START");
    // With no text to tap the match is not begun, and the next glance tries again.
    if (!call) return;
    _finger.Tap(call->rect.Center());
    // Throwing still waits for a glance that sees the field, as OnRender requires both.
    BeginMatch();
    _actAt = now + 1.0;
}

void AutoplayPlayer::BeginMatch() {
    // A revived match asks the plan as well: after "lose,revive" in "lose,revive,x5" the front is
    // x5, which is not for a match, so the player goes on to win and x5 is left for the win panel.
    _style = _plan.Take(Moment::Match).value_or(Choice::Win);
    _playing = true;
    _coinsSeen = _screen.NumberInTopCorner(true);
}

void AutoplayPlayer::WatchCoins() {
    const std::optional<int> coins = _screen.NumberInTopCorner(true);
    // The last count read is kept, so 40, unreadable, 43 still adds 3.
    if (!coins) return;
    if (_coinsSeen && *coins > *_coinsSeen) {
        _stats.coinsPicked += *coins - *_coinsSeen;
        Platform::Log::Info("autoplay: a coin picked up in play; the counter shows " +
                            std::to_string(*coins));
    }
    // A drop is not counted but becomes the new base: 40, 30, 32 adds 2.
    _coinsSeen = coins;
}

}  // namespace Game::Autoplay
