// SnowBall: the launch and the hit table.
#include "game/fighters/snow_ball.h"

#include "game/audio/sound_board.h"
#include "game/core/match_state.h"
#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "game/obstacles/destructible.h"
#include "game/obstacles/pick_up.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace Game {

// Launches a snowball and settles what it does to whatever its trigger meets. Throw records the
// side and direction and frees the body; until then the trigger ignores every contact. The trigger
// then picks a case by the other node's tag, and the side decides whether it counts. Remove ends
// the ball's flight, while contacts that do not count let it fly on.
void SnowBall::Throw(float forse, bool throwByPlayer, const Platform::Vector3& dir) {
    _isThrow = true;
    _throwByPlayer = throwByPlayer;
    Platform::RigidBody* body = Rb();
    // The body must stop being kinematic before the push, as a kinematic body does not respond to
    // forces.
    if (body) body->SetKinematic(false);
    _direction = dir;
    // The direction is not normalised here, so its length scales the launch speed too.
    if (body) body->AddForce(dir * forse, Platform::ForceMode::Force);
    SoundBoard::Play(GameSound::Throw, GetNode().Position());
}

// The puff and its sound go together: without a _spawnPuff callback the ball vanishes silently.
void SnowBall::Remove(bool puff) {
    if (puff && _spawnPuff) {
        _spawnPuff(GetNode().Position());
        SoundBoard::Play(GameSound::SnowPuff, GetNode().Position());
    }
    Platform::Destroy(&GetNode());
}

void SnowBall::OnTriggerEnter(Platform::Collider& other) {
    // A snowball in a hand touches nothing; a spent one is gone at the end of the frame.
    if (!_isThrow || GetNode().IsDestroying()) return;
    Platform::Node& node = other.GetNode();
    const Platform::Vector3 position = GetNode().Position();

    if (node.CompareTag("Ground") || node.CompareTag("Wall")) {
        Remove(true);
    } else if (node.CompareTag("Bot")) {
        // A bot's ball passes through other bots, and a dead bot stops no ball.
        if (!_throwByPlayer) return;
        BotController* bot = node.GetComponentInParent<BotController>();
        if (!bot || bot->IsDead()) return;
        // The push points from the ball to the bot's origin: a ball at (0, 1, 0) and a bot at (0,
        // 0, 3) give about (0, -0.32, 0.95), slightly downwards.
        bot->GetHit(Platform::SafeNormalize(bot->GetNode().Position() - position));
        SoundBoard::Play(GameSound::Hit, position);
        Remove(false);
    } else if (node.CompareTag("Player")) {
        if (_throwByPlayer) return;
        CharacterController* fighter = node.GetComponentInParent<CharacterController>();
        if (!fighter || fighter->IsDead()) return;
        fighter->GetHit(Platform::SafeNormalize(fighter->GetNode().Position() - position));
        SoundBoard::Play(GameSound::Hit, position);
        Remove(false);
    } else if (node.CompareTag("Destructible")) {
        Destructible* obstacle = node.GetComponentInParent<Destructible>();
        if (!obstacle) return;
        // Only the other side breaks an obstacle.
        if (obstacle->IsObstacleForCharacter() == _throwByPlayer) return;
        // Past the check above the two flags differ, so the second argument equals
        // IsObstacleForCharacter().
        obstacle->Destruct(_direction, !_throwByPlayer, position);
        Remove(true);
    } else if (node.CompareTag("Coin") || node.CompareTag("Key")) {
        if (!_throwByPlayer) return;
        PickUp* pickup = node.GetComponentInParent<PickUp>();
        // A pick-up already collected is skipped, so it cannot be counted twice.
        if (!pickup || pickup->IsCollected()) return;
        const bool coin = node.CompareTag("Coin");
        if (MatchState* game = MatchState::Current()) {
            if (coin)
                game->coinCollected.Raise();
            else
                game->keyCollected.Raise();
        }
        SoundBoard::Play(coin ? GameSound::Coin : GameSound::Key, position);
        // The ball is not removed, so one throw can collect several pick-ups on its way.
        pickup->DestroyPickUp();
    }
}

}  // namespace Game
