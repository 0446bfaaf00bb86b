// BotController: the run, pick-up and throw cycle, the obstacle ray, hits, death, celebration, bosses.
#include "game/fighters/bot_controller.h"

#include <string>

#include "game/core/match_state.h"
#include "game/fighters/ragdoll_switch.h"
#include "game/fighters/snow_ball.h"
#include "platform/animation/animator.h"
#include "platform/engine/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tweens.h"

namespace Game {

namespace {
// With no match awake the answer is false, so fighters stand still in a scene without one.
bool InPlay() {
    const MatchState* game = MatchState::Current();
    return game && game->GetGameState() == GameState::GamePlay;
}

// What a running fighter turns back from.
bool IsObstacleTag(const Platform::Node& node) {
    return node.CompareTag("Wall") || node.CompareTag("Bot") || node.CompareTag("Player") ||
           node.CompareTag("Destructible") || node.CompareTag("Hole");
}
}  // namespace

BotController::BotController() = default;

// Order matters: the rag doll's bodies are gathered before SetActiveRagdoll works on them, and the
// list is emptied first so that a repeated Start does not enter them twice. Inactive children are
// searched too. Until _rb is filled here, SetBodyKinematic does nothing.
void BotController::Start() {
    _wallHits.reserve(kReservedHits);  // the obstacle ray allocates nothing per step
    _ragdollBodies.clear();
    if (Platform::Node* model = _model.Get()) {
        std::vector<Platform::RigidBody*> bodies;
        model->GetComponentsInChildren<Platform::RigidBody>(bodies, true);
        for (Platform::RigidBody* body : bodies) _ragdollBodies.emplace_back(body);
    }
    _rb = Platform::Ref<Platform::RigidBody>(GetNode().GetComponent<Platform::RigidBody>());
    _mainCollider = Platform::Ref<Platform::Collider>(GetNode().GetComponent<Platform::Collider>());
    SetActiveRagdoll(false);
}

void BotController::SetTrigger(std::string_view trigger) {
    if (Platform::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void BotController::ResetTrigger(std::string_view trigger) {
    if (Platform::Animator* animator = _animator.Get()) animator->ResetTrigger(trigger);
}

void BotController::SetBodyKinematic(bool kinematic) {
    if (Platform::RigidBody* body = _rb.Get()) body->SetKinematic(kinematic);
}

void BotController::SetActiveRagdoll(bool isActive) {
    SwitchRagdoll(_animator, _ragdollBodies, isActive);
}

// Everything under the hand goes, so nothing but snowballs may be parented there. A thrown ball
// survives because ThrowEvent unparents it first.
void BotController::DestroyBalls() {
    Platform::Node* hand = _snowBallSpawner.Get();
    if (!hand) return;
    for (Platform::Node* child : hand->Children()) Platform::Destroy(child);
}

void BotController::ScheduleAttack() {
    Invoke("Attack", Platform::Random::Range(kMinRunSeconds, kMaxRunSeconds), [this] { Attack(); });
}

void BotController::ChangeDirection() {
    const float a = Platform::Random::Range(-1.0f, 1.0f);
    const float b = Platform::Random::Range(-1.0f, 1.0f);
    _direction = Platform::SafeNormalize(Platform::Vector3(a, 0, b));
}

void BotController::StartRun() {
    ChangeDirection();
    SetTrigger("Run");
    SetBodyKinematic(false);
    _isRun = true;
    ScheduleAttack();
}

// Sets flags only; FixedUpdate does the work on its next active step. While the bot is switched
// off without being stunned the request stays pending, and it is acted on when the cycle resumes.
void BotController::Attack() {
    _isAiming = true;
    _isRun = false;
}

// The cycle's state machine. _isRun holds for a whole leg, while _isAiming and _isThrow are
// cleared as they are taken up, so each acts once. After the throw no flag is set until the tween
// started by ThrowEvent begins the next leg.
void BotController::FixedUpdate() {
    const bool inPlay = InPlay();
    const bool active = inPlay && !_hasStun && !_isDead && !_isStop && _isBotActive;
    if (!active) {
        // GetHit leaves the run tween and the scheduled Attack in place, so either can raise a
        // flag during the stun. This takes the flag down again and holds the body still until the
        // stun ends.
        if (inPlay && _hasStun && !_isDead && (_isRun || _isAiming || _isThrow)) {
            _isRun = _isAiming = _isThrow = false;
            Platform::Tweens::Kill(_aimingTween);
            Platform::Tweens::Kill(_runTween);
            SetBodyKinematic(true);
        }
        return;
    }
    if (_isRun) {
        Platform::RigidBody* body = _rb.Get();
        // A kinematic body does not move by its velocity, so it is freed before the speed is set.
        if (body && body->IsKinematic()) body->SetKinematic(false);
        // Comes before SetVelocity so that a turn takes effect in this same step.
        CheckWall();
        if (body) body->SetVelocity(_direction * _speed);
    } else if (_isAiming) {
        _isAiming = false;
        SetBodyKinematic(true);
        PickUpAnimation();
        // At least one second, longer than kSpawnBallDelay's half second on the same clock, so the
        // ball is due in the hand before the throw is.
        const int wait = Platform::Random::Range(1, 3);
        // A second attack can come before the first wait ends: the wait it replaces must not outlive
        // its handle (it would reach this bot after it is gone).
        Platform::Tweens::Kill(_aimingTween);
        _aimingTween = Platform::Tweens::DelayedCall(
            static_cast<float>(wait),
            [this] {
                SetBodyKinematic(true);
                _isThrow = true;
            },
            Platform::TweenClock::Unscaled);
    } else if (_isThrow) {
        _isThrow = false;
        ThrowAnimation();
    }
}

// Turns the fighter straight round, (0.6, 0, -0.8) to (-0.6, 0, 0.8), when the ray meets an
// obstacle. The loop stops at the first hit that is not its own, so it relies on the hits coming
// nearest first, and an untagged thing in front hides a wall behind it.
void BotController::CheckWall() {
    const Platform::Node& self = GetNode();
    const Platform::Vector3 origin = self.Position() + Platform::Vector3(0, 0.1f, 0);
    // The default layers, and the halfway divider, which the aiming line must not see but a runner
    // turns back from like a wall.
    const int32_t layers =
        Platform::Physics::DefaultRaycastLayers | (int32_t(1) << Platform::Layers::IgnoreRaycast);
    Platform::Physics::RaycastAll(origin, _direction, _wallHits, _wallCheckerViewRadius, layers,
                                  Platform::QueryTriggerInteraction::Collide);
    // The nearest thing ahead that is not this fighter's own body or rag doll.
    for (const Platform::RaycastHit& hit : _wallHits) {
        if (!hit.collider) continue;
        const Platform::Node& node = hit.collider->GetNode();
        if (&node == &self || node.IsChildOf(self)) continue;
        if (IsObstacleTag(node)) _direction = -_direction;
        return;
    }
}

// The hand is emptied first, so a pick-up that follows an unfinished one still leaves a single
// ball. The ball appears only after the delay, to match the bend of the animation.
void BotController::PickUpAnimation() {
    DestroyBalls();
    SetTrigger("PickUp");
    Platform::Tweens::Kill(_delayForSpawnSnowBall);
    _delayForSpawnSnowBall = Platform::Tweens::DelayedCall(
        kSpawnBallDelay,
        [this] {
            Platform::Node* hand = _snowBallSpawner.Get();
            SnowBall* ball = Platform::Instantiate(_snowBallPrefab);
            _ball = Platform::Ref<SnowBall>(ball);
            if (!ball) return;
            Platform::Node& node = ball->GetNode();
            // Set before the ball is parented, and parenting keeps its world size, so a boss's own
            // 1.5 scale does not enlarge its 0.6 ball further.
            node.SetLocalScale(Platform::Vector3(_isBoss ? 0.6f : 0.4f));
            if (hand) {
                node.SetPosition(hand->Position());
                node.SetParent(hand, true);
            }
            // Keeps the ball from falling out of the hand before it is thrown.
            if (Platform::RigidBody* body = ball->Rb()) body->SetKinematic(true);
        },
        Platform::TweenClock::Unscaled);
}

void BotController::ThrowAnimation() {
    SetTrigger("Throw");
}

void BotController::OnAnimationEvent(std::string_view name) {
    if (name == "ThrowEvent") ThrowEvent();
}

// Runs from the throw clip's event, so the ball leaves at the right frame and not when the trigger
// is set. It does nothing if the cycle was switched off in mid-swing, or if the ball is absent or
// already being destroyed.
void BotController::ThrowEvent() {
    if (!_isBotActive) return;
    SnowBall* ball = _ball.Get();
    if (!ball || ball->GetNode().IsDestroying()) return;
    Platform::Node& node = ball->GetNode();
    node.SetParent(nullptr, true);
    if (const Platform::Node* release = _throwSpawner.Get()) node.SetPosition(release->Position());
    const float force = Platform::Random::Range(_minForce, _maxForce);
    const Platform::Vector3 dir = _isBot ? Platform::Vectors::Back : Platform::Vectors::Forward;
    ball->Throw(force, !_isBot, dir);
    // Forgetting the ball makes a second event from the same clip harmless: it finds no ball and
    // returns.
    _ball.Reset();
    Platform::Tweens::Kill(_runTween);
    _runTween = Platform::Tweens::DelayedCall(
        kRunAfterThrowDelay,
        [this] {
            SetBodyKinematic(false);
            ChangeDirection();
            _isRun = true;
            ResetTrigger("PickUp");
            SetTrigger("Run");
            ScheduleAttack();
        },
        Platform::TweenClock::Unscaled);
}

void BotController::MoveToStartPoint(const Platform::Vector3& startPos) {
    Platform::Node& node = GetNode();
    // The divisor is a speed despite its name, and must not be zero: 6 units at 2 per second take
    // 3 seconds. Linear easing keeps that pace even along the way.
    const float duration = Platform::Distance(startPos, node.Position()) / _moveDurationToStartPoint;
    Platform::Tweens::Kill(_moveToStartPoint);
    _moveToStartPoint = Platform::Tweens::Move(Platform::Ref<Platform::Node>(&node), startPos, duration,
                                               Platform::TweenOptions()
                                                   .SetEase(Platform::Ease::Linear)
                                                   .SetClock(Platform::TweenClock::Scaled)
                                                   .OnComplete([this] { SetTrigger("Idle"); }));
}

void BotController::SetBoss() {
    _health = kBossHealth;
    _isBoss = true;
    GetNode().SetLocalScale(Platform::Vector3(kBossScale));
    if (MatchState* game = MatchState::Current()) game->bossArrived.Raise();
    if (Platform::Node* counter = _healthCounterParent.Get()) counter->SetActive(true);
}

// Takes one hit. Pending waits are killed first, so a hit during a stun starts the stun afresh
// instead of leaving two wake-ups, and a half-finished pick-up cannot put a ball in a stunned
// hand.
void BotController::GetHit(const Platform::Vector3& pushDir) {
    Platform::Tweens::Kill(_delayAfterHit);
    Platform::Tweens::Kill(_delayForSpawnSnowBall);
    Platform::Tweens::Kill(_aimingTween);
    DestroyBalls();
    if (_hitFlash) _hitFlash();
    ++hitCounter;
    if (_isBoss)
        if (Platform::TextMesh* counter = _healthCounter.Get())
            counter->SetText(std::to_string(hitCounter) + "/3");
    _hasStun = true;
    _isRun = false;
    SetBodyKinematic(true);
    // With the default health of 2 the first hit stuns (1 < 2) and the second kills; a boss stands
    // two hits and falls at the third.
    if (hitCounter < _health) {
        SetTrigger("GetHit");
        if (Platform::ParticleSystem* stars = _stars.Get()) stars->Play();
        _delayForStun = kStunSeconds;
    } else {
        Dead(pushDir);
    }
    _delayAfterHit = Platform::Tweens::DelayedCall(
        _delayForStun,
        [this] {
            SetBodyKinematic(false);
            _hasStun = false;
            _isRun = true;
            // Triggers left unused from before the hit are cleared, or they could pull the
            // animator out of the run later.
            ResetTrigger("PickUp");
            ResetTrigger("GetHit");
            SetTrigger("Run");
            ChangeDirection();
            ScheduleAttack();
        },
        Platform::TweenClock::Unscaled);
}

// _isDead goes up first so that FixedUpdate stops driving the body. The rag doll is switched on
// before the push, since the impulse needs a spine that physics moves. Each call counts one fallen
// bot in the match, so it must run once per bot.
void BotController::Dead(const Platform::Vector3& pushDir) {
    _isDead = true;
    if (Platform::Node* shadow = _shadow.Get()) shadow->SetActive(false);
    SetActiveRagdoll(true);
    if (Platform::Collider* collider = _mainCollider.Get()) collider->SetEnabled(false);
    SetBodyKinematic(true);
    if (Platform::RigidBody* spine = _spine.Get())
        spine->AddForce(pushDir * kDeathPush, Platform::ForceMode::Impulse);
    if (MatchState* game = MatchState::Current()) game->CheckIfAllBotsDead();
    if (Platform::Node* counter = _healthCounterParent.Get()) counter->SetActive(false);
}

void BotController::StopRun() {
    _isStop = true;
    SetBodyKinematic(true);
    // The dance number is set ahead of the trigger, so it is already there when the animator
    // leaves for the dance.
    if (Platform::Animator* animator = _animator.Get())
        animator->SetInteger("DancingType", Platform::Random::Range(0, kDances));
    SetTrigger("Dancing");
    ResetTweenBot();
}

// Ends the waits of the cycle, the scheduled Attack included, but lets a walk to the start point
// finish. KillAllTweens stops that walk as well.
void BotController::ResetTweenBot() {
    Platform::Tweens::Kill(_aimingTween);
    Platform::Tweens::Kill(_runTween);
    Platform::Tweens::Kill(_delayAfterHit);
    Platform::Tweens::Kill(_delayForSpawnSnowBall);
    CancelInvoke();
}

// Resumes after StopRun. Play jumps straight out of the dance, and StartRun picks a new heading
// and schedules the next attack. Hits taken, stun and death are left as they are.
void BotController::ResetBot() {
    _isStop = false;
    SetBodyKinematic(false);
    if (Platform::Animator* animator = _animator.Get()) animator->Play("Running");
    StartRun();
}

// Keeps a boss's hit counter turned to the camera, which may be missing when no match is awake.
void BotController::Update() {
    if (!_isBoss) return;
    Platform::Node* counter = _healthCounterParent.Get();
    const MatchState* game = MatchState::Current();
    const Platform::Node* camera = game ? game->CameraNode() : nullptr;
    if (counter && camera) counter->LookAt(camera->Position());
}

void BotController::KillAllTweens() {
    Platform::Tweens::Kill(_aimingTween);
    Platform::Tweens::Kill(_runTween);
    Platform::Tweens::Kill(_delayAfterHit);
    Platform::Tweens::Kill(_delayForSpawnSnowBall);
    Platform::Tweens::Kill(_moveToStartPoint);
}

void BotController::OnDestroy() {
    // The tween callbacks hold a bare pointer to this bot, so none may outlive it.
    KillAllTweens();
}

}  // namespace Game
