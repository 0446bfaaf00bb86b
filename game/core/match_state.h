// MatchState: the match in play as the rooms below the match see it. The match controller is one;
// fighters, the HUD, the store, the ads and the sounds read its facts, hand it their requests and raise
// their news through it, and never include the controller itself.
#pragma once

#include <string_view>

#include "game/core/game_enums.h"
#include "platform/engine/event.h"

namespace Platform {
class Node;
}

namespace Game {

class MatchState {
public:
    // The game scene's match, or nullptr while none is awake.
    static MatchState* Current();

    // The facts.
    virtual GameState GetGameState() const = 0;
    virtual bool IsWin() const = 0;
    // How many times a match of this scene has ended: names the end panel now up.
    virtual int MatchEndCount() const = 0;
    virtual int CountOfDaysInGame() const = 0;
    virtual LevelSetting CurrentLevelSetting() const = 0;
    // How many settings the scene can build, or -1 when it has no level builder.
    virtual int BuildableSettings() const = 0;
    // The node of the camera that films the field, or nullptr.
    virtual const Platform::Node* CameraNode() const = 0;

    // The requests.
    virtual void SetGameState(GameState state) = 0;
    virtual void SetGrabbed(bool grabbed) = 0;
    virtual void SetTutorialActive(bool active) = 0;
    // Counts one fallen bot or fighter; the last one ends the match while it is in play.
    virtual void CheckIfAllBotsDead() = 0;
    virtual void CheckIfAllCharactersDead() = 0;
    // The next level start shows no interstitial (a rewarded video was just watched).
    virtual void SkipNextInterstitial() = 0;
    // One warning per saved key and bad value for the life of the scene.
    virtual void WarnBadSavedValue(std::string_view key, std::string_view value,
                                   std::string_view fallback) const = 0;

    // The news, for the HUD and the store above: the scene's wiring subscribes them.
    Platform::Event<> bossArrived;        // a boss walked onto the field
    Platform::Event<> playerFighterDown;  // one of the player's fighters fell
    Platform::Event<> fighterGrabbed;     // the player took hold of a fighter
    Platform::Event<> coinCollected;      // a snowball hit a coin on the field
    Platform::Event<> keyCollected;       // a snowball hit a key on the field

protected:
    MatchState() = default;
    MatchState(const MatchState&) = delete;
    MatchState& operator=(const MatchState&) = delete;
    virtual ~MatchState();

    // The match controller takes the part when it wakes and gives it up when it is destroyed.
    void BecomeCurrent();
    void StopBeingCurrent();
};

// The match's warning when a match is awake, else a plain warning: a saved value the game cannot use,
// and what it plays on with instead.
void WarnBadSavedValue(std::string_view key, std::string_view value, std::string_view fallback);
void LogBadSavedValue(std::string_view key, std::string_view value, std::string_view fallback);

}  // namespace Game
