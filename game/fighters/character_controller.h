// CharacterController: a player fighter's held mode (snowball in hand, power bar, aiming line, the
// throw on release), its hits and death, the fall into a hole, the walk-in and the revival.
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
class LineRenderer;
class ParticleSystem;
class RigidBody;
}  // namespace Platform

namespace Game {

class BotController;
class SnowBall;

class CharacterController : public Platform::Component {
public:
    static constexpr float kChargeSeconds = 1.5f;
    static constexpr float kAimGrowthPerSecond = 8.0f;
    static constexpr float kHeldScale = 1.15f;
    static constexpr float kShowBallDelay = 0.25f;
    static constexpr float kRunAfterThrowDelay = 1.3f;
    static constexpr float kRunAfterHitDelay = 1.5f;
    static constexpr float kDeathPush = 200.0f;
    static constexpr size_t kReservedHits = 32;

    // The layers the aiming cast looks at: those that hold the things it can stop at (walls, bots,
    // obstacles). The rest of the default ray-cast layers (bones, grab colliders, snowballs, pickups,
    // the ground) hold nothing it could stop at, and the fighter's own bones, where the cast starts,
    // cost the most to test.
    static int32_t AimLayers();

    CharacterController();

    // Set on the fighter template.
    Platform::Ref<Platform::RigidBody> _spine;  // receives the death push
    Platform::Ref<Platform::Node> _model;       // the visible body; the rag doll's bodies are below it
    Platform::Template<SnowBall> _snowBallPrefab;
    Platform::Ref<Platform::Node> _powerBarGO;  // shown only while charging
    Platform::Ref<Platform::Node> _powerBar;    // the bar's marker; its local height shows the charge
    Platform::Ref<Platform::Node> _shadow;
    Platform::Ref<Platform::ParticleSystem> _stars;         // a non-fatal hit
    Platform::Ref<Platform::ParticleSystem> _auraParticle;  // held and charging
    Platform::Ref<Platform::Node> _throwSpawner;            // release point of a manual throw
    Platform::Ref<Platform::Node> _snowBallSpawner;         // the hand
    Platform::Ref<Platform::LineRenderer> _aimingLine;      // its material's "_Color" shows the target
    Platform::Ref<Platform::LineRenderer> _aimRing;         // round the bot the line meets, if any
    float _moveDurationToStartPoint = 1;                    // walk-in speed, units per second
    float _force = 0;                       // the base force on the template; the charged force in play
    float _maxForce = 0;                    // full charge; also the longest aiming line, in world units
    Platform::Ref<Platform::Node> _canvas;  // the fighter's own hint marker
    // A brief flash of the hit fighter's look; optional.
    std::function<void()> _hitFlash;

    bool HasStun() const { return _hasStun; }
    bool IsDead() const { return _isDead; }
    bool IsAiming() const { return _isAiming; }
    bool IsTouched() const { return _isTouched; }
    Platform::Node* CanvasForTutorial() const { return _canvas.Get(); }
    BotController* GetBotController() const { return _botController.Get(); }
    Platform::Animator* GetAnimator() const { return _animator.Get(); }
    int Health() const { return _health; }
    void SetHealth(int health) { _health = health; }
    int HitCounter() const { return hitCounter; }
    float Force() const { return _force; }
    float DefaultForce() const { return _defaultForse; }
    float CurrentZ() const { return _currentZ; }
    SnowBall* Ball() const { return _ball.Get(); }
    // Where the fighter stood when the scene started it.
    const Platform::Vector3& DefaultPosition() const { return _defaultPos; }
    // Where revival brings the fighter back, give or take a step: the start point of its walk-in,
    // inside the field on the player's half (the spot it was spawned at lies behind the near wall),
    // or where the scene started it when it never walked in.
    Platform::Vector3 RevivalPosition() const { return _hasStartPoint ? _startPoint : _defaultPos; }

    // Held mode: the grab puts a snowball into the hand, the charge fills the bar and the force.
    void PickUpAnimation(bool touched);
    void StartIncreasePowerBar();
    // The release: the throw animation, whose release frame calls ThrowEvent.
    void ThrowAnimation(bool touched);
    void ThrowEvent();
    void MoveToStartPoint(const Platform::Vector3& startPos);
    void GetHit(const Platform::Vector3& pushDir);
    void Dead(const Platform::Vector3& pushDir);
    void ResetCharacter();
    void SetActiveRagdoll(bool isActive);
    void SetRagdollLayer(int layer);
    void ResetBar();
    void DestroyBalls();

    void Start() override;
    void Update() override;
    void OnTriggerStay(Platform::Collider& other) override;
    void OnAnimationEvent(std::string_view name) override;
    void OnDestroy() override;

private:
    void Aim();
    void ShowAimRing(bool show, const Platform::Vector3& at);
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    void SetMainBodyKinematic(bool kinematic);
    void SetMarkerHeight(float y);
    void KillAllTweens();

    float _defaultForse = 0;
    float _startPosForPowerBarY = 0.5f;
    float _posTopForBarY = 2.16f;
    float _currentZ = 0;
    int hitCounter = 0;
    bool _isTouched = false;
    bool _hasStun = false;
    bool _isDead = false;
    bool _isAiming = false;
    int _health = 2;
    Platform::Ref<BotController> _botController;
    Platform::Ref<Platform::Animator> _animator;
    Platform::Ref<SnowBall> _ball;
    Platform::Ref<Platform::Collider> _mainCollider;
    Platform::Vector3 _defaultPos{0.0f};
    Platform::Vector3 _startPoint{0.0f};
    bool _hasStartPoint = false;
    std::vector<Platform::Ref<Platform::RigidBody>> _ragdollBodies;
    Platform::Ref<Platform::RigidBody> _mainRb;
    Platform::TweenHandle _delayForPowerBar;
    Platform::TweenHandle _delayForTopBar;
    Platform::TweenHandle _delayForSpawnSnowBall;
    Platform::TweenHandle _delayForStartRunAfterThrow;
    Platform::TweenHandle _delayForAfterGetHit;
    Platform::TweenHandle _moveToStartPoint;
    std::vector<Platform::RaycastHit> _aimHits;  // reused every frame
    int32_t _aimLayers = 0;
};

}  // namespace Game
