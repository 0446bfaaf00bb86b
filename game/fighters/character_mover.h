// CharacterMover: turns the player's touch into play: a press grabs a fighter, the finger drags it
// over the own half, lifting the finger throws, a hit lets it go.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"

namespace Game {

class CharacterController;

class CharacterMover : public Platform::Component {
public:
    // The point of the ground plane y = 0 under the pointer; the origin when the ray misses it.
    Platform::Vector3 GetGroundPositionTouch() const;
    // Forgets the held fighter.
    void ResetMover();

    Platform::Node* GrapedPlayer() const { return _grapedPlayer.Get(); }
    CharacterController* CurrentPlayerDraged() const { return _currentPlayerDraged.Get(); }

    void Update() override;

private:
    void Press();
    void Release();
    void StunRelease();
    void Drag();

    Platform::Ref<Platform::Node> _grapedPlayer;
    Platform::Ref<CharacterController> _currentPlayerDraged;
};

}  // namespace Game
