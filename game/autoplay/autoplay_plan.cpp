// AutoplayPlan: the words of a plan and the moment each one is for.
#include "game/autoplay/autoplay_plan.h"

#include <array>
#include <utility>

namespace Game::Autoplay {

namespace {
// Turns a comma-separated text into a queue of choices and gives them out one by one, each at the
// moment it belongs to. Only the front of the queue is ever offered, so a choice holds back those
// behind it: with "lose,revive,x5" the win panel gets nothing until a match has taken "lose" and a
// lose panel "revive".
constexpr std::array<std::pair<std::string_view, Choice>, 8> kWords = {{{"win", Choice::Win},
                                                                        {"lose", Choice::Lose},
                                                                        {"x5", Choice::FiveTimes},
                                                                        {"next", Choice::Next},
                                                                        {"revive", Choice::Revive},
                                                                        {"restart", Choice::Restart},
                                                                        {"store", Choice::Store},
                                                                        {"play", Choice::Play}}};
}  // namespace

std::optional<AutoplayPlan> AutoplayPlan::Parse(std::string_view text, std::string& error) {
    AutoplayPlan plan;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        // Without a comma, `comma` is npos and the word is all the text that is left.
        const std::string_view word = text.substr(0, comma);
        bool known = false;
        for (const auto& [name, choice] : kWords)
            if (word == name) {
                plan._choices.push_back(choice);
                known = true;
            }
        // An empty word, as in "win,,next", matches nothing and is refused here too.
        if (!known) {
            error = "'" + std::string(word) +
                    "' is no choice of the player (win, lose, x5, next, revive, restart, store, play)";
            return std::nullopt;
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        // The loop would otherwise end on the empty rest and take "win," for "win".
        if (text.empty()) {
            error = "a plan does not end with a comma";
            return std::nullopt;
        }
    }
    return plan;
}

// Ties each choice to one moment; Store and Play leave the switch for the LevelStart below it.
Moment AutoplayPlan::MomentOf(Choice choice) {
    switch (choice) {
        case Choice::Win:
        case Choice::Lose:
            return Moment::Match;
        case Choice::FiveTimes:
        case Choice::Next:
            return Moment::WinPanel;
        case Choice::Revive:
        case Choice::Restart:
            return Moment::LosePanel;
        case Choice::Store:
        case Choice::Play:
            break;
    }
    return Moment::LevelStart;
}

std::optional<Choice> AutoplayPlan::Take(Moment moment) {
    // A front choice for another moment stays in the queue, and the caller decides for itself this
    // time.
    if (_choices.empty() || MomentOf(_choices.front()) != moment) return std::nullopt;
    const Choice choice = _choices.front();
    _choices.pop_front();
    return choice;
}

}  // namespace Game::Autoplay
