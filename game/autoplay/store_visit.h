// StoreVisit: the built-in player's trip to the skin store: it opens the store, swipes to a page it
// can do something on, picks a card, presses the page's button when it can be pressed (buy, unlock,
// a random skin for a video, apply), and closes the store again. It reads only the screen.
#pragma once

#include <optional>

namespace Game::Autoplay {

class Dice;
class Finger;
class ScreenView;

class StoreVisit {
public:
    // Starts a visit: the next steps open the store.
    void Begin(int coins, int keys, Dice& dice);
    // Only closes the store, which is open without a visit under way.
    void CloseOnly();
    // One glance's step at `now`; false once the visit is over (the store closed again).
    bool Step(double now, const ScreenView& screen, Finger& finger, Dice& dice);
    bool Active() const { return _phase != Phase::Done; }

    // The page a title names (0 coins, 1 keys, 2 random, 3 legendary), when it is a store page title.
    static std::optional<int> PageTitled(const ScreenView& screen);

private:
    enum class Phase { Done, Open, Turn, Pick, Press, Close, Leave };
    // A card to tap on the page shown, or -1.
    int ChooseCard(const ScreenView& screen, Dice& dice) const;

    Phase _phase = Phase::Done;
    int _coins = 0;
    int _keys = 0;
    int _page = 0;
    int _swipes = 0;
    int _tries = 0;  // taps on the same control
    double _waitUntil = 0;
};

}  // namespace Game::Autoplay
