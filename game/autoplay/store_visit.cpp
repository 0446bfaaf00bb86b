// StoreVisit: the trip's steps, each taken from what the store shows: its page titles, the cards'
// locks, ticks and prices, and the faces of the page's button.
#include "game/autoplay/store_visit.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "game/autoplay/dice.h"
#include "game/autoplay/finger.h"
#include "game/autoplay/screen_view.h"

namespace Game::Autoplay {

namespace {
// The index of a title is the page number used throughout the visit. The order matters too: Turn
// compares these numbers to decide which way to swipe.
constexpr std::array<std::string_view, 4> kPageTitles = {"BUY WITH COINS", "UNLOCK BY KEYS", "RANDOM SKIN",
                                                         "LEGENDARY"};
constexpr int kKeysToUnlock = 3;
// Enough swipes to cross the store twice: a page that never shows is given up.
constexpr int kMostSwipes = 8;
constexpr int kSwipeFrames = 12;
// The pauses of a person who looks before pressing.
constexpr double kLook = 0.4;
// Counted from the start of a swipe, so that the next title is read after the page has had time to
// move.
constexpr double kGlide = 0.7;

const SeenControl* CloseControl(const ScreenView& screen) {
    return screen.ControlShowing({"Close", "X"});
}
}  // namespace

// Step also takes an empty result to mean that the store is not open.
std::optional<int> StoreVisit::PageTitled(const ScreenView& screen) {
    for (size_t page = 0; page < kPageTitles.size(); ++page)
        if (screen.TextReading(kPageTitles[page])) return static_cast<int>(page);
    return std::nullopt;
}

// Coins and keys are remembered as they stand here; ChooseCard weighs prices against them and does
// not read the counters again.
void StoreVisit::Begin(int coins, int keys, Dice& dice) {
    _coins = coins;
    _keys = keys;
    _swipes = 0;
    _tries = 0;
    _waitUntil = 0;
    _phase = Phase::Open;
    // Enough keys settle the page at once, without a draw from the dice.
    if (keys >= kKeysToUnlock) {
        _page = 1;
        return;
    }
    // Mostly the coins page; now and then a random skin for a video, or a look at the legendary ones.
    static constexpr std::array<int, 8> kPages = {0, 0, 0, 0, 2, 2, 3, 1};
    // Below(8) gives 0 to 7: page 0 comes up half the time, page 2 a quarter, pages 3 and 1 an
    // eighth each. Page 1 drawn here means too few keys, so only unlocked cards can be chosen on
    // it.
    _page = kPages[static_cast<size_t>(dice.Below(static_cast<int>(kPages.size())))];
}

void StoreVisit::CloseOnly() {
    _tries = 0;
    _waitUntil = 0;
    _phase = Phase::Close;
}

// Sorts the cards into locked ones worth trying and unlocked ones without a tick, then draws from
// the first group, or from the second when the first is empty. The result indexes this glance's
// Controls().
int StoreVisit::ChooseCard(const ScreenView& screen, Dice& dice) const {
    std::array<int, 16> wanted{}, applicable{};
    int wantedCount = 0, applicableCount = 0;
    const std::vector<SeenControl>& controls = screen.Controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        const SeenControl& control = controls[i];
        const int index = static_cast<int>(i);
        const float x = control.rect.Center().x;
        // A card whose centre lies beyond the left or right edge is out of reach of a tap.
        if (control.overlay || x < 0 || x > screen.ScreenSize().x || !screen.ControlCarries(index, "Skin "))
            continue;
        const bool locked = screen.ControlCarries(index, "Lock");
        if (!locked) {
            if (!screen.ControlCarries(index, "Check") && applicableCount < 16)
                applicable[applicableCount++] = index;
            continue;
        }
        bool want = true;
        if (_page == 0) {
            const std::optional<int> price = screen.NumberOn(index);
            // With 50 coins a card marked 50 is wanted and one marked 60 is not; a card with no
            // readable number is passed over.
            want = price && *price <= _coins;
        }
        if (_page == 1) want = _keys >= kKeysToUnlock;
        if (want && wantedCount < 16) wanted[wantedCount++] = index;
    }
    if (wantedCount > 0) return wanted[static_cast<size_t>(dice.Below(wantedCount))];
    if (applicableCount > 0) return applicable[static_cast<size_t>(dice.Below(applicableCount))];
    return -1;
}

bool StoreVisit::Step(double now, const ScreenView& screen, Finger& finger, Dice& dice) {
    if (_phase == Phase::Done) return false;
    // Still under way: a swipe that outlasts its pause is finished before anything else is
    // pressed.
    if (now < _waitUntil || finger.Swiping()) return true;
    const std::optional<int> shown = PageTitled(screen);
    switch (_phase) {
        case Phase::Done:
            return false;
        case Phase::Open: {
            if (shown) {
                _phase = Phase::Turn;
                _tries = 0;
                _waitUntil = now + kLook;
                return true;
            }
            const SeenControl* open = screen.ControlShowing({"SKINS", "Shirt"});
            // Three taps at most: a fourth glance that still finds no page title ends the visit,
            // as does a missing control.
            if (!open || ++_tries > 3) {
                _phase = Phase::Done;
                return false;
            }
            finger.Tap(open->rect.Center());
            _waitUntil = now + kLook;
            return true;
        }
        case Phase::Turn: {
            if (!shown) {
                _phase = Phase::Done;
                return false;
            }
            if (*shown == _page) {
                _phase = Phase::Pick;
                return true;
            }
            if (++_swipes > kMostSwipes) {
                _phase = Phase::Close;
                return true;
            }
            // Across the cards, from one side of the screen towards the other: the pages follow the
            // finger and the next one glides in.
            float y = screen.ScreenSize().y * 0.55f;
            for (const SeenControl& control : screen.Controls())
                if (!control.overlay && screen.ControlCarries(screen.IndexOf(control), "Skin ")) {
                    y = control.rect.Center().y;
                    break;
                }
            const float width = screen.ScreenSize().x;
            // From page 0 to page 2 the finger goes right to left, from 85% to 15% of the width,
            // once per page until the titles match.
            const bool forward = *shown < _page;
            const Platform::Vector2 from(forward ? width * 0.85f : width * 0.15f, y);
            const Platform::Vector2 to(forward ? width * 0.15f : width * 0.85f, y);
            finger.Swipe(from, to, kSwipeFrames);
            _waitUntil = now + kGlide;
            return true;
        }
        case Phase::Pick: {
            const int card = ChooseCard(screen, dice);
            if (card < 0) {
                _phase = Phase::Close;
                return true;
            }
            finger.Tap(screen.Controls()[static_cast<size_t>(card)].rect.Center());
            _phase = Phase::Press;
            _waitUntil = now + kLook;
            return true;
        }
        case Phase::Press: {
            const SeenControl* button =
                screen.ControlShowing({"BUY", "UNLOCK", "RANDOM", "VIDEO", "Days", "Apply"});
            // Pressed at most once; the visit goes on to close the store whether or not the button
            // could be pressed.
            if (button && button->interactable && !screen.ControlCarries(screen.IndexOf(*button), "Applied"))
                finger.Tap(button->rect.Center());
            _phase = Phase::Close;
            _waitUntil = now + 2 * kLook;
            return true;
        }
        case Phase::Close: {
            if (!shown) {
                _phase = Phase::Done;
                return false;
            }
            const SeenControl* close = CloseControl(screen);
            // The count runs on through Leave and back, so five taps without effect end the visit.
            if (!close || ++_tries > 5) {
                // A store that does not close is left for whoever watches to see.
                _phase = Phase::Done;
                return false;
            }
            finger.Tap(close->rect.Center());
            _phase = Phase::Leave;
            _waitUntil = now + kLook;
            return true;
        }
        case Phase::Leave:
            // A title still showing means the tap did not close the store; the next step taps
            // again.
            if (shown) {
                _phase = Phase::Close;
                return true;
            }
            _phase = Phase::Done;
            return false;
    }
    return false;
}

}  // namespace Game::Autoplay
