// Destructible: an obstacle snowballs break from the other half: a snowman falls apart into three
// one-hit balls on its second hit, a snow wall's pieces fly off on its second hit.
#pragma once

#include <functional>
#include <vector>

#include "game/core/game_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"
#include "platform/tween/tween_types.h"

namespace Platform {
class Collider;
class ParticleSystem;
class RigidBody;
}  // namespace Platform

namespace Game {

class Destructible : public Platform::Component {
public:
    static constexpr float kBallMoveSeconds = 0.3f;
    static constexpr float kBallLift = 0.3f;
    static constexpr int kHitsToBreak = 2;

    // Set on the obstacle template.
    ObstacleType _obstacleType = ObstacleType::Snowman;
    bool _isActivate = true;  // accepts hits; off on a snowman's balls until the snowman breaks
    Platform::Ref<Platform::Collider> _mainCollider;  // tag "Destructible"
    Platform::Ref<Platform::ParticleSystem> _hitParticle;
    std::vector<Platform::Ref<Platform::RigidBody>> _wallPieces;  // kinematic until the wall breaks
    float _force = 0;                                             // push of each wall piece
    Platform::Ref<Platform::Node> _bottomSnowBall;
    Platform::Ref<Platform::Node> _middleSnowBall;
    Platform::Ref<Platform::Node> _topSnowBall;
    Platform::Ref<Platform::Node> _transformForMiddleNowBall;  // where the middle ball lands
    Platform::Ref<Platform::Node> _transformForTopNowBall;     // where the top ball lands
    // Throws the broken parts' debris about, at the snowball's point; optional.
    std::function<void(const Platform::Vector3&)> _spawnBreak;

    ObstacleType Type() const { return _obstacleType; }
    // True on the player's half: only enemy snowballs break it.
    bool IsObstacleForCharacter() const { return _isObstacleForCharacter; }
    // Sets the side of the obstacle and of every part of it (a snowman's three balls, whose colliders
    // stand inside it while it is whole): none of them may stop a snowball of its own side.
    void SetIsObstacleForCharacter(bool value);
    bool IsActivate() const { return _isActivate; }
    void SetIsActivate(bool value) { _isActivate = value; }
    bool IsDestructed() const { return _isDestructed; }
    int HitCounter() const { return _hitCounter; }

    // A snowball of the matching side hit it: `direction` is its launch direction.
    void Destruct(const Platform::Vector3& direction, bool _isThrowByEnemies,
                  const Platform::Vector3& snowBallPos);

    void OnDestroy() override;

private:
    void BreakSnowman(bool isThrowByEnemies);
    void BreakWall(const Platform::Vector3& direction);

    bool _isObstacleForCharacter = false;
    int _hitCounter = 0;
    bool _isDestructed = false;
    Platform::TweenHandle _middleMove;
    Platform::TweenHandle _topMove;
    Platform::TweenHandle _activateBalls;
};

}  // namespace Game
