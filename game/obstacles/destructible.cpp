// Destructible: counting hits and breaking snowmen, their balls and snow walls.
#include "game/obstacles/destructible.h"

#include "game/audio/sound_board.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"

namespace Game {

namespace {
// An unset collider is simply skipped, so callers need not check.
void DisableCollider(const Platform::Ref<Platform::Collider>& collider) {
    if (Platform::Collider* c = collider.Get()) c->SetEnabled(false);
}
}  // namespace

// Passes the side down to the three balls, each of which may carry its own Destructible. The piece
// != this test stops endless recursion when a ball's Ref leads back to this object's own node.
void Destructible::SetIsObstacleForCharacter(bool value) {
    _isObstacleForCharacter = value;
    for (const auto* ball : {&_bottomSnowBall, &_middleSnowBall, &_topSnowBall})
        if (Platform::Node* node = ball->Get())
            if (Destructible* piece = node->GetComponent<Destructible>(); piece && piece != this)
                piece->SetIsObstacleForCharacter(value);
}

void Destructible::Destruct(const Platform::Vector3& direction, bool _isThrowByEnemies,
                            const Platform::Vector3& snowBallPos) {
    // Hits on a broken or not yet activated object are neither counted nor shown.
    if (_isDestructed || !_isActivate) return;
    ++_hitCounter;
    if (Platform::ParticleSystem* particle = _hitParticle.Get()) {
        particle->GetNode().SetPosition(snowBallPos);
        particle->Play();
    }
    // A loose ball breaks on its first hit and disappears. It returns before the hit threshold and
    // never reaches _spawnBreak.
    if (_obstacleType == ObstacleType::SnowBallFromSnowman) {
        _isDestructed = true;
        DisableCollider(_mainCollider);
        SoundBoard::Play(GameSound::Break, snowBallPos);
        GetNode().SetActive(false);
        return;
    }
    // Snowmen and walls only count the hit and play the particle until the counter reaches
    // kHitsToBreak.
    if (_hitCounter < kHitsToBreak) return;
    if (_obstacleType == ObstacleType::Snowman)
        BreakSnowman(_isThrowByEnemies);
    else if (_obstacleType == ObstacleType::SnowWall)
        BreakWall(direction);
    if (_spawnBreak) _spawnBreak(snowBallPos);
    _isDestructed = true;
    DisableCollider(_mainCollider);
    SoundBoard::Play(GameSound::Break, snowBallPos);
}

// Only the middle and top balls move, each to its own landing node raised by kBallLift; the bottom
// one stays put. A missing landing node skips that ball's move but not the later activation.
void Destructible::BreakSnowman(bool isThrowByEnemies) {
    const auto options = [] {
        return Platform::TweenOptions()
            .SetEase(Platform::Ease::Linear)
            .SetClock(Platform::TweenClock::Scaled);
    };
    const Platform::Vector3 lift(0, kBallLift, 0);
    if (const Platform::Node* landing = _transformForMiddleNowBall.Get())
        _middleMove =
            Platform::Tweens::Move(_middleSnowBall, landing->Position() + lift, kBallMoveSeconds, options());
    if (const Platform::Node* landing = _transformForTopNowBall.Get())
        _topMove =
            Platform::Tweens::Move(_topSnowBall, landing->Position() + lift, kBallMoveSeconds, options());
    // The balls take the side of the snowball that broke the snowman, once they have landed.
    _activateBalls = Platform::Tweens::DelayedCall(
        kBallMoveSeconds,
        [this, isThrowByEnemies] {
            // Destruct ignores a ball until its _isActivate is set, so this is where the balls
            // become breakable on their own. If the enemies threw the breaking snowball, all three
            // become obstacles for the characters.
            for (const auto* ball : {&_middleSnowBall, &_topSnowBall, &_bottomSnowBall}) {
                Platform::Node* node = ball->Get();
                Destructible* piece = node ? node->GetComponent<Destructible>() : nullptr;
                if (!piece) continue;
                piece->SetIsActivate(true);
                piece->SetIsObstacleForCharacter(isThrowByEnemies);
            }
        },
        Platform::TweenClock::Unscaled);
}

// The force grows with the length of direction: (0, 0, 1) with a _force of 200 pushes each piece
// with (0, 0, 200).
void Destructible::BreakWall(const Platform::Vector3& direction) {
    for (const auto& entry : _wallPieces) {
        Platform::RigidBody* piece = entry.Get();
        if (!piece) continue;
        // Must precede AddForce, because a kinematic body does not respond to forces.
        piece->SetKinematic(false);
        piece->AddForce(direction * _force, Platform::ForceMode::Force);
    }
}

// The delayed call captures this, so it must not outlive the object. The two moves are stopped
// along with it.
void Destructible::OnDestroy() {
    Platform::Tweens::Kill(_middleMove);
    Platform::Tweens::Kill(_topMove);
    Platform::Tweens::Kill(_activateBalls);
}

}  // namespace Game
