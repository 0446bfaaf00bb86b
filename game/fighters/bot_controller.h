// BotController: the autonomous fighter. It runs in a random direction, turns back before obstacles,
// stops to pick up a snowball, throws it straight along z and runs on; on an enemy bot it also takes
// the hits, dies as a rag doll, celebrates and can be a boss. On a player fighter it is the
// autonomous mode while the player does not hold it.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"
#include "platform/engine/template.h"
#include "platform/physics/physics_types.h"
#include "platform/tween/tween_types.h"

namespace Platform {
class Animator;
class Collider;
class ParticleSystem;
class RigidBody;
class TextMesh;
}  // namespace Platform

namespace Game {

class SnowBall;

class BotController : public Platform::Component {
public:
    static constexpr float kStunSeconds = 2.5f;
    static constexpr float kSpawnBallDelay = 0.5f;
    static constexpr float kRunAfterThrowDelay = 0.3f;
    static constexpr float kMinRunSeconds = 2.0f;
    static constexpr float kMaxRunSeconds = 6.0f;
    static constexpr float kDeathPush = 200.0f;
    static constexpr float kBossScale = 1.5f;
    static constexpr int kBossHealth = 3;
    static constexpr int kDances = 6;
    static constexpr size_t kReservedHits = 32;

    BotController();

    // Set on the fighter template.
    Platform::Ref<Platform::RigidBody> _spine;
    Platform::Ref<Platform::Node> _model;
    Platform::Template<SnowBall> _snowBallPrefab;
    Platform::Ref<Platform::Node> _shadow;
    Platform::Ref<Platform::ParticleSystem> _stars;
    Platform::Ref<Platform::Animator> _animator;
    Platform::Ref<Platform::Node> _snowBallSpawner;  // the hand
    Platform::Ref<Platform::Node> _throwSpawner;     // release point
    float _speed = 0;                                // running speed, units per second
    float _minForce = 0;
    float _maxForce = 0;
    float _moveDurationToStartPoint = 1;                 // walk-in speed, units per second
    float _wallCheckerViewRadius = 0;                    // look-ahead of the obstacle ray
    bool _isBotActive = false;                           // the cycle may run
    bool _isBot = false;                                 // an enemy bot; off on a player fighter
    Platform::Ref<Platform::Node> _healthCounterParent;  // a boss's hit counter
    Platform::Ref<Platform::TextMesh> _healthCounter;
    // A brief flash of the hit fighter's look; optional.
    std::function<void()> _hitFlash;

    bool HasStun() const { return _hasStun; }
    bool IsDead() const { return _isDead; }
    bool IsBotActive() const { return _isBotActive; }
    void SetIsBotActive(bool active) { _isBotActive = active; }
    bool IsBoss() const { return _isBoss; }
    void SetIsBoss(bool boss) { _isBoss = boss; }
    int Health() const { return _health; }
    void SetHealth(int health) { _health = health; }
    Platform::Animator* GetAnimator() const { return _animator.Get(); }
    int HitCounter() const { return hitCounter; }
    bool IsRunning() const { return _isRun; }
    bool IsStopped() const { return _isStop; }
    const Platform::Vector3& Direction() const { return _direction; }
    void SetDirection(const Platform::Vector3& direction) { _direction = direction; }
    SnowBall* Ball() const { return _ball.Get(); }

    void StartRun();
    void StopRun();
    void ResetBot();
    void ResetTweenBot();
    void MoveToStartPoint(const Platform::Vector3& startPos);
    void SetBoss();
    void GetHit(const Platform::Vector3& pushDir);
    void Dead(const Platform::Vector3& pushDir);
    // Ends a run leg: the next physics step picks up a snowball.
    void Attack();
    void ThrowEvent();
    void PickUpAnimation();
    void ThrowAnimation();
    void ChangeDirection();
    void CheckWall();
    void DestroyBalls();
    void SetActiveRagdoll(bool isActive);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnAnimationEvent(std::string_view name) override;
    void OnDestroy() override;

private:
    void ScheduleAttack();
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    void SetBodyKinematic(bool kinematic);
    void KillAllTweens();

    int hitCounter = 0;
    float _delayForStun = 0;
    bool _hasStun = false;
    bool _isDead = false;
    bool _isAiming = false;
    bool _isRun = false;
    bool _isThrow = false;
    bool _isStop = false;
    bool _isBoss = false;
    int _health = 2;
    Platform::Vector3 _direction{0.0f, 0.0f, -1.0f};
    Platform::Ref<SnowBall> _ball;
    Platform::TweenHandle _aimingTween;
    Platform::TweenHandle _runTween;
    Platform::TweenHandle _delayAfterHit;
    Platform::TweenHandle _delayForSpawnSnowBall;
    Platform::TweenHandle _moveToStartPoint;
    std::vector<Platform::Ref<Platform::RigidBody>> _ragdollBodies;
    Platform::Ref<Platform::RigidBody> _rb;
    Platform::Ref<Platform::Collider> _mainCollider;
    std::vector<Platform::RaycastHit> _wallHits;  // reused every physics step
};

}  // namespace Game
