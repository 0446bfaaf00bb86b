// AutoplayPlayer: a built-in player that plays the game through the screen, as a person would: it
// looks at the interface every tenth of a second and at the fighters and bots every frame, and
// answers with touches through the platform's pointer queue. It taps to start, throws, answers the
// win and lose panels and the adverts, and now and then visits the store. Its choices come from its
// seed (or a plan fixed in advance), never from the game's own random numbers.
#pragma once

#include <cstdint>
#include <optional>

#include "game/autoplay/autoplay_plan.h"
#include "game/autoplay/dice.h"
#include "game/autoplay/field_view.h"
#include "game/autoplay/finger.h"
#include "game/autoplay/screen_view.h"
#include "game/autoplay/store_visit.h"
#include "game/autoplay/thrower.h"
#include "platform/engine/engine_system.h"

namespace Platform {
class PointerInput;
}

namespace Game::Autoplay {

// What the player did, for whoever reads the log.
struct PlayerStats {
    int throws = 0;
    int fiveTimes = 0;  // five-times videos asked for
    int revives = 0;    // revivals asked for
    int restarts = 0;
    int storeVisits = 0;
    int advertsClosed = 0;
    int coinsPicked = 0;  // rises of the coin counter seen during play
};

class AutoplayPlayer final : public Platform::EngineSystem {
public:
    AutoplayPlayer(Platform::PointerInput& input, uint64_t seed, AutoplayPlan plan = {});

    // After the frame is drawn: what is on screen now is what a person would react to; the touches
    // reach the game at the next frame's input stage. Runs on held frames too (the adverts).
    void OnRender() override;

    PlayerStats Stats() const;

private:
    enum class Seen { Nothing, Advert, Store, Win, Lose, TapToStart, Field };

    Seen Recognise() const;
    void Glance(double now);
    void AnswerAdvert(double now);
    void AnswerWin(double now);
    void AnswerLose(double now);
    void AnswerTapToStart(double now);
    void WatchCoins();
    void BeginMatch();
    float Reaction() { return _dice.Between(0.25f, 0.7f); }

    Finger _finger;
    Dice _dice;
    AutoplayPlan _plan;
    ScreenView _screen;
    FieldView _field;
    Thrower _thrower;
    StoreVisit _store;
    PlayerStats _stats;

    double _nextGlance = 0;
    double _actAt = 0;  // a person's reaction: nothing is pressed on a new sight before then
    Seen _seen = Seen::Nothing;
    Seen _lastPanel = Seen::Nothing;  // the last sight that was not an advert
    bool _playing = false;            // a match runs that the player takes part in
    Choice _style = Choice::Win;
    bool _resumeOnField = false;  // a revival was asked for: play resumes when the field shows
    // What was chosen on the panel in sight (kept while an advert interrupts it).
    std::optional<Choice> _panelChoice;
    bool _videoAsked = false;
    bool _storeVisited = false;  // this level's start already had its store visit
    std::optional<int> _coinsSeen;
};

}  // namespace Game::Autoplay
