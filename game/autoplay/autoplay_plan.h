// AutoplayPlan: choices fixed in advance for the built-in player ("lose,revive,x5"), taken in order as
// the moments to make them come; every other choice is the player's own.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Autoplay {

enum class Choice { Win, Lose, FiveTimes, Next, Revive, Restart, Store, Play };

// The moments a player chooses: how to play a match, and what to press on each panel.
enum class Moment { Match, WinPanel, LosePanel, LevelStart };

class AutoplayPlan {
public:
    // Comma-separated words: win, lose (how the next match is played), x5, next (the win panel),
    // revive, restart (the lose panel), store, play (before a level starts). Empty: no fixed choice.
    // nullopt with `error` naming the first word it does not know.
    static std::optional<AutoplayPlan> Parse(std::string_view text, std::string& error);

    // The next fixed choice when it is one for `moment` (and it is then used up); nullopt otherwise.
    std::optional<Choice> Take(Moment moment);
    bool Empty() const { return _choices.empty(); }

    static Moment MomentOf(Choice choice);

private:
    std::deque<Choice> _choices;
};

}  // namespace Game::Autoplay
