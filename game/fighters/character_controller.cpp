// CharacterController: the held mode's pick-up, charge, aim and throw; hits, death, the hole, the
// walk-in and the revival of a player fighter.
#include "game/fighters/character_controller.h"

#include <algorithm>
#include <cmath>

#include "game/core/match_state.h"
#include "game/fighters/bot_controller.h"
#include "game/fighters/ragdoll_switch.h"
#include "game/fighters/snow_ball.h"
#include "game/obstacles/hole.h"
#include "platform/animation/animator.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"

namespace Game {

namespace {
using Platform::Vector3;

// "_Color" of the aiming line: green on a bot, red on anything else.
constexpr Platform::Color kAimOnBot{0, 255, 0, 69};
constexpr Platform::Color kAimElsewhere{255, 0, 0, 69};

// No current match counts as not in play, so the aiming in Update simply stops.
bool InPlay() {
    const MatchState* game = MatchState::Current();
    return game && game->GetGameState() == GameState::GamePlay;
}

// Shared by the charge and the walk-in, which follow the scaled game clock. The delayed calls
// below ask for the unscaled one, so slowing the game stretches a charge but not the pause after a
// throw or a hit.
Platform::TweenOptions LinearScaled() {
    return Platform::TweenOptions().SetEase(Platform::Ease::Linear).SetClock(Platform::TweenClock::Scaled);
}

// These small helpers accept an empty reference and then do nothing, so a template may leave an
// effect or node unset.
void Play(const Platform::Ref<Platform::ParticleSystem>& effect) {
    if (Platform::ParticleSystem* p = effect.Get()) p->Play();
}

void Stop(const Platform::Ref<Platform::ParticleSystem>& effect) {
    if (Platform::ParticleSystem* p = effect.Get()) p->Stop();
}

void SetActive(const Platform::Ref<Platform::Node>& node, bool active) {
    if (Platform::Node* n = node.Get()) n->SetActive(active);
}

void SetScale(const Platform::Ref<Platform::Node>& node, float scale) {
    if (Platform::Node* n = node.Get()) n->SetLocalScale(Vector3(scale));
}

// Switches only the renderer. The ball's node stays active in the hand and keeps following it
// while unseen.
void ShowBall(const Platform::Ref<SnowBall>& ball, bool shown) {
    if (SnowBall* b = ball.Get())
        if (auto* renderer = b->GetNode().GetComponentInChildren<Platform::MeshRenderer>(true))
            renderer->SetEnabled(shown);
}
}  // namespace

CharacterController::CharacterController() = default;

int32_t CharacterController::AimLayers() {
    return Platform::Layers::GetMask({"Default", "Wall", "Fighter", "Obstacle"});
}

// Order matters: the template's force is saved first because the closing ResetBar writes
// _defaultForse back into _force, and the animator and bodies are gathered before SetActiveRagdoll
// uses them.
void CharacterController::Start() {
    Platform::Node& node = GetNode();
    _defaultForse = _force;
    _defaultPos = node.Position();
    _aimHits.reserve(kReservedHits);  // the aiming cast allocates nothing per frame
    _aimLayers = AimLayers();
    _ragdollBodies.clear();
    if (Platform::Node* model = _model.Get()) {
        std::vector<Platform::RigidBody*> bodies;
        model->GetComponentsInChildren<Platform::RigidBody>(bodies, true);
        for (Platform::RigidBody* body : bodies) _ragdollBodies.emplace_back(body);
    }
    _animator = Platform::Ref<Platform::Animator>(node.GetComponent<Platform::Animator>());
    _mainRb = Platform::Ref<Platform::RigidBody>(node.GetComponent<Platform::RigidBody>());
    _mainCollider = Platform::Ref<Platform::Collider>(node.GetComponent<Platform::Collider>());
    _botController = Platform::Ref<BotController>(node.GetComponent<BotController>());
    SetActiveRagdoll(false);
    ResetBar();
}

void CharacterController::SetTrigger(std::string_view trigger) {
    if (Platform::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void CharacterController::ResetTrigger(std::string_view trigger) {
    if (Platform::Animator* animator = _animator.Get()) animator->ResetTrigger(trigger);
}

void CharacterController::SetMainBodyKinematic(bool kinematic) {
    if (Platform::RigidBody* body = _mainRb.Get()) body->SetKinematic(kinematic);
}

// Changes the local height only, so the marker keeps its place across the bar.
void CharacterController::SetMarkerHeight(float y) {
    if (Platform::Node* marker = _powerBar.Get()) {
        const Vector3 local = marker->LocalPosition();
        marker->SetLocalPosition({local.x, y, local.z});
    }
}

void CharacterController::SetActiveRagdoll(bool isActive) {
    SwitchRagdoll(_animator, _ragdollBodies, isActive);
}

// A negative layer is ignored and the bodies keep the layer they had.
void CharacterController::SetRagdollLayer(int layer) {
    if (layer < 0) return;
    for (const auto& entry : _ragdollBodies)
        if (Platform::RigidBody* body = entry.Get()) body->GetNode().SetLayer(layer);
}

// Ends a charge and cancels both pending returns to running, so callers that schedule such a
// return must do so after this call. The ball's delayed reveal and the walk-in are left running;
// whoever needs those stopped kills them separately.
void CharacterController::ResetBar() {
    SetActive(_powerBarGO, false);
    if (Platform::LineRenderer* line = _aimingLine.Get()) line->SetEnabled(false);
    if (Platform::LineRenderer* ring = _aimRing.Get()) ring->SetEnabled(false);
    Stop(_auraParticle);
    Platform::Tweens::Kill(_delayForPowerBar);
    Platform::Tweens::Kill(_delayForTopBar);
    Platform::Tweens::Kill(_delayForStartRunAfterThrow);
    Platform::Tweens::Kill(_delayForAfterGetHit);
    // Comes after the charge tween is killed, which would otherwise write its own value over it. A
    // throw must therefore read _force before calling ResetBar.
    _force = _defaultForse;
    SetMarkerHeight(_startPosForPowerBarY);
}

// Clears whatever is parented to the hand, not just the ball in _ball. That reference is left as
// it is, so GetHit resets it separately.
void CharacterController::DestroyBalls() {
    Platform::Node* hand = _snowBallSpawner.Get();
    if (!hand) return;
    for (Platform::Node* child : hand->Children()) Platform::Destroy(child);
}

// Takes the fighter over from its autonomous mode. The pending returns to running are cancelled
// first, since one left from an earlier throw or hit would switch that mode back on in the middle
// of the hold.
void CharacterController::PickUpAnimation(bool touched) {
    Platform::Tweens::Kill(_delayForStartRunAfterThrow);
    Platform::Tweens::Kill(_delayForAfterGetHit);
    // ThrowEvent leaves the throw to the autonomous mode while that is active, so a manual throw
    // depends on it being off from here on.
    if (BotController* autonomous = _botController.Get()) autonomous->SetIsBotActive(false);
    // The finger moves a held fighter: a running one must not slide on while the drag is frozen.
    SetMainBodyKinematic(true);
    SetScale(_model, kHeldScale);
    // Must run before the new ball is parented to the hand, or it would destroy that one too.
    DestroyBalls();
    Play(_auraParticle);
    _isAiming = true;
    SetTrigger("PickUp");
    _isTouched = touched;

    SnowBall* ball = Platform::Instantiate(_snowBallPrefab);
    _ball = Platform::Ref<SnowBall>(ball);
    if (ball) {
        // Hidden until the delayed call below shows it, a quarter of a second into the pick-up
        // animation.
        ShowBall(_ball, false);
        Platform::Node& node = ball->GetNode();
        if (Platform::Node* hand = _snowBallSpawner.Get()) {
            // Placed at the hand first, then parented with its world position kept, so it sits
            // exactly on the hand whatever the hand's scale.
            node.SetPosition(hand->Position());
            node.SetParent(hand, true);
        }
        // Kinematic, so gravity and contacts do not pull it out of the hand before the throw.
        if (Platform::RigidBody* body = ball->Rb()) body->SetKinematic(true);
    }
    // A reveal left over from a previous pick-up would act on the new _ball and show it too early.
    Platform::Tweens::Kill(_delayForSpawnSnowBall);
    _delayForSpawnSnowBall = Platform::Tweens::DelayedCall(
        kShowBallDelay, [this] { ShowBall(_ball, true); }, Platform::TweenClock::Unscaled);
}

// Starts the marker and the force together, with the same length and a linear ease, so the bar's
// height matches the force. ThrowAnimation or ResetBar stops both.
void CharacterController::StartIncreasePowerBar() {
    _currentZ = GetNode().Position().z;
    SetActive(_powerBarGO, true);
    if (Platform::LineRenderer* line = _aimingLine.Get()) line->SetEnabled(true);
    Play(_auraParticle);
    const Platform::Node* marker = _powerBar.Get();
    const float from = marker ? marker->Position().y : _startPosForPowerBarY;
    _delayForPowerBar = Platform::Tweens::Float(
        from, _posTopForBarY, kChargeSeconds, [this](float y) { SetMarkerHeight(y); }, LinearScaled());
    // Letting go after 0.75 of the 1.5 seconds leaves _force halfway between the base and the
    // maximum; after the full time it stays at the maximum.
    _delayForTopBar = Platform::Tweens::Float(
        _force, _maxForce, kChargeSeconds, [this](float force) { _force = force; }, LinearScaled());
}

// _isTouched stays set from the grab until ThrowEvent or a hit, so aiming still runs during the
// throw animation, when the line is already off.
void CharacterController::Update() {
    if (_isTouched && InPlay()) Aim();
}

// Finds the first thing straight ahead that can stop a ball, ends the line there and colours it by
// what was met. The line lies on the ground, while the cast runs half a unit above it.
void CharacterController::Aim() {
    const Vector3 at = GetNode().Position();
    const Vector3 start(at.x, 0, at.z);
    Vector3 end(at.x, 0, at.z + _currentZ);
    // The limit is tested before adding, so the length may pass _maxForce by less than one frame's
    // growth: a 0.02 second frame adds 0.16.
    if (_currentZ < _maxForce) _currentZ += Platform::Time::DeltaTime() * kAimGrowthPerSecond;

    // A thin box instead of a ray gives the aim some width, and trigger colliders count as hits
    // too.
    Platform::Physics::BoxCastAll(start + Platform::Vectors::Up * 0.5f, Vector3(0.1f),
                                  Platform::Vectors::Forward, _aimHits, Platform::IdentityRotation(),
                                  _currentZ, _aimLayers, Platform::QueryTriggerInteraction::Collide);
    Platform::LineRenderer* line = _aimingLine.Get();
    bool onBot = false;
    if (!_aimHits.empty()) {
        // The cast goes along +z, so the smallest z is the nearest hit. The loop below stops at
        // its first match and relies on this order.
        std::sort(_aimHits.begin(), _aimHits.end(),
                  [](const Platform::RaycastHit& a, const Platform::RaycastHit& b) {
                      return a.point.z < b.point.z;
                  });
        const Platform::RaycastHit* target = nullptr;
        for (const Platform::RaycastHit& hit : _aimHits) {
            const Platform::Node* node = hit.collider ? &hit.collider->GetNode() : nullptr;
            // Other hits on these layers are passed over, so the line runs on through them to the
            // next one.
            if (node &&
                (node->CompareTag("Wall") || node->CompareTag("Bot") || node->CompareTag("Destructible"))) {
                target = &hit;
                break;
            }
        }
        if (target) {
            onBot = target->collider->GetNode().CompareTag("Bot");
            // Only z is taken from the hit, which keeps the line straight. From z -4 with length 6
            // it would end at 2; a wall met at 0.5 shortens it to 0.5.
            end.z = target->point.z;
        }
        if (line && line->material)
            line->material->SetColor(Platform::Material::kColor, onBot ? kAimOnBot : kAimElsewhere);
    }
    if (line) {
        line->SetPosition(0, start);
        line->SetPosition(1, end);
    }
    // The check that the line is enabled keeps the ring off after release: ThrowAnimation hides
    // both, but Aim goes on running until ThrowEvent.
    ShowAimRing(onBot && line && line->Enabled(), end);
}

// Lays the ring's existing points on a circle just above the ground around the given spot. Hiding
// it skips that work.
void CharacterController::ShowAimRing(bool show, const Platform::Vector3& at) {
    Platform::LineRenderer* ring = _aimRing.Get();
    if (!ring) return;
    ring->SetEnabled(show);
    if (!show) return;
    const int points = ring->PositionCount();
    constexpr float kRadius = 0.6f;
    for (int i = 0; i < points; ++i) {
        // Dividing by one less than the count puts the last point on the first and closes the
        // circle: five points fall at 0, 90, 180, 270 and 360 degrees. The max avoids dividing by
        // zero with a single point.
        const float angle =
            2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(std::max(1, points - 1));
        ring->SetPosition(i,
                          Vector3(at.x + kRadius * std::cos(angle), 0.03f, at.z + kRadius * std::sin(angle)));
    }
}

// Freezes the charge without calling ResetBar, which would put _force back to its base before
// ThrowEvent has used it. The ball stays in the hand until that event.
void CharacterController::ThrowAnimation(bool /*touched*/) {
    Platform::Tweens::Kill(_delayForPowerBar);
    Platform::Tweens::Kill(_delayForTopBar);
    Platform::Tweens::Kill(_delayForStartRunAfterThrow);
    Platform::Tweens::Kill(_delayForAfterGetHit);
    _isAiming = true;
    if (Platform::LineRenderer* line = _aimingLine.Get()) line->SetEnabled(false);
    if (Platform::LineRenderer* ring = _aimRing.Get()) ring->SetEnabled(false);
    Stop(_auraParticle);
    SetTrigger("Throw");
}

void CharacterController::OnAnimationEvent(std::string_view name) {
    if (name == "ThrowEvent") ThrowEvent();
}

void CharacterController::ThrowEvent() {
    const BotController* autonomous = _botController.Get();
    if (autonomous && autonomous->IsBotActive()) return;  // the autonomous mode throws this one
    SnowBall* ball = _ball.Get();
    // A hit during the throw animation destroys the ball and clears _ball, so a late event ends
    // here.
    if (!ball || ball->GetNode().IsDestroying()) return;
    Platform::Node& node = ball->GetNode();
    // Leaves the hand first, so it no longer follows it and a later DestroyBalls cannot reach it.
    node.SetParent(nullptr, true);
    if (const Platform::Node* release = _throwSpawner.Get()) node.SetPosition(release->Position());
    node.SetRotation(Platform::IdentityRotation());
    // Uses the charged force, so it must come before ResetBar.
    ball->Throw(_force, true, Platform::Vectors::Forward);
    _ball.Reset();

    // Has to precede the delayed call below, because it kills that same handle.
    ResetBar();
    _isAiming = false;
    _isTouched = false;
    _force = _defaultForse;
    SetScale(_model, 1);
    SetMainBodyKinematic(true);
    // The fighter stands still for this pause. A new pick-up, a hit or death cancels the return to
    // running.
    _delayForStartRunAfterThrow = Platform::Tweens::DelayedCall(
        kRunAfterThrowDelay,
        [this] {
            if (BotController* b = _botController.Get()) {
                b->SetIsBotActive(true);
                b->StartRun();
            }
        },
        Platform::TweenClock::Unscaled);
}

void CharacterController::MoveToStartPoint(const Platform::Vector3& startPos) {
    Platform::Node& node = GetNode();
    // Stored before the walk begins, so revival uses this point even if the walk never finishes.
    _startPoint = startPos;
    _hasStartPoint = true;
    // Despite its name the divisor is a speed: 6 units at 2 units per second take 3 seconds. It
    // must not be zero.
    const float duration = Platform::Distance(startPos, node.Position()) / _moveDurationToStartPoint;
    Platform::Tweens::Kill(_moveToStartPoint);
    _moveToStartPoint = Platform::Tweens::Move(Platform::Ref<Platform::Node>(&node), startPos, duration,
                                               LinearScaled().OnComplete([this] {
                                                   // A Run trigger still waiting would otherwise pull
                                                   // the animator out of Idle again.
                                                   ResetTrigger("Run");
                                                   SetTrigger("Idle");
                                                   // Only the level being built waits for the tap:
                                                   // a late arrival leaves a match in play (or over)
                                                   // as it is.
                                                   MatchState* game = MatchState::Current();
                                                   if (game && game->GetGameState() == GameState::Start)
                                                       game->SetGameState(GameState::TapToStart);
                                               }));
}

// Drops any hold, charge and ball, then either stuns or kills. ResetBar comes before the stun's
// delayed call because it kills that handle, so another hit during a stun starts the wait afresh.
void CharacterController::GetHit(const Platform::Vector3& pushDir) {
    if (BotController* autonomous = _botController.Get()) autonomous->SetIsBotActive(false);
    Platform::Tweens::Kill(_delayForSpawnSnowBall);
    ResetBar();
    ++hitCounter;
    DestroyBalls();
    if (_hitFlash) _hitFlash();
    _ball.Reset();
    _isTouched = false;
    SetScale(_model, 1);
    // Cleared by the delayed call after a survived hit. After a fatal one it stays set until
    // ResetCharacter.
    _hasStun = true;
    _isAiming = false;
    _force = _defaultForse;
    SetMainBodyKinematic(true);
    // The hit is already counted: with the default health of 2 the first one stuns (1 < 2) and the
    // second kills.
    if (hitCounter < _health) {
        SetTrigger("GetHit");
        Play(_stars);
        _delayForAfterGetHit = Platform::Tweens::DelayedCall(
            kRunAfterHitDelay,
            [this] {
                _hasStun = false;
                if (BotController* b = _botController.Get()) {
                    b->SetIsBotActive(true);
                    b->StartRun();
                }
                SetMainBodyKinematic(false);
                SetTrigger("Run");
            },
            Platform::TweenClock::Unscaled);
    } else {
        Dead(pushDir);
    }
}

// Reached from GetHit and straight from a hole, so it does its own clean-up of the reveal and the
// charge.
void CharacterController::Dead(const Platform::Vector3& pushDir) {
    Platform::Tweens::Kill(_delayForSpawnSnowBall);
    ResetBar();
    // Set before the match is asked below whether everyone is dead, so this fighter already reads
    // as dead.
    _isDead = true;
    SetMainBodyKinematic(true);
    // Comes before the push on the spine, since a kinematic body takes no impulse.
    SetActiveRagdoll(true);
    if (Platform::Collider* collider = _mainCollider.Get()) {
        collider->SetTrigger(true);
        collider->SetEnabled(false);
    }
    SetActive(_shadow, false);
    if (Platform::RigidBody* spine = _spine.Get())
        spine->AddForce(pushDir * kDeathPush, Platform::ForceMode::Impulse);
    if (MatchState* game = MatchState::Current()) {
        game->CheckIfAllCharactersDead();
        game->playerFighterDown.Raise();
    }
}

// Being called for as long as the overlap lasts matters here: a fighter held over a hole is
// spared, then falls once the hold ends and before its autonomous mode resumes. One running by
// itself crosses unharmed, and _isDead stops a second death.
void CharacterController::OnTriggerStay(Platform::Collider& other) {
    Platform::Node& node = other.GetNode();
    if (!node.CompareTag("Hole") || _isTouched || _isDead) return;
    const BotController* autonomous = _botController.Get();
    if (autonomous && autonomous->IsBotActive()) return;
    if (Hole* hole = node.GetComponentInParent<Hole>(); hole && !hole->IsDestructed()) hole->Destruct();
    Dead(Platform::Vectors::Down);
    SetRagdollLayer(Platform::Layers::NameToLayer("IgnoreGround"));
}

// Undoes what Dead changed: the bones' layer, the collider, the flags, the ragdoll and the shadow.
// Then it hands the fighter back to its autonomous mode.
void CharacterController::ResetCharacter() {
    ResetBar();
    SetRagdollLayer(Platform::Layers::NameToLayer("Ragdoll"));
    if (Platform::Collider* collider = _mainCollider.Get()) {
        collider->SetEnabled(true);
        collider->SetTrigger(false);
    }
    hitCounter = 0;
    _isTouched = _hasStun = _isDead = _isAiming = false;
    _force = _defaultForse;
    SetMarkerHeight(_startPosForPowerBarY);
    const int r1 = Platform::Random::Range(0, 2);
    const int r2 = Platform::Random::Range(0, 2);
    // The offsets are whole units added on x and z: with 1 and 0, a start point of (2, 0, -5)
    // gives (3, 0, -5).
    GetNode().SetPosition(RevivalPosition() + Vector3(static_cast<float>(r1), 0, static_cast<float>(r2)));
    SetActiveRagdoll(false);
    SetActive(_shadow, true);
    if (BotController* autonomous = _botController.Get()) {
        autonomous->SetIsBotActive(true);
        autonomous->StartRun();
    }
}

// Covers the two handles ResetBar leaves alone as well, the ball's reveal and the walk-in. A new
// tween handle that captures this fighter belongs in this list.
void CharacterController::KillAllTweens() {
    Platform::Tweens::Kill(_delayForPowerBar);
    Platform::Tweens::Kill(_delayForTopBar);
    Platform::Tweens::Kill(_delayForSpawnSnowBall);
    Platform::Tweens::Kill(_delayForStartRunAfterThrow);
    Platform::Tweens::Kill(_delayForAfterGetHit);
    Platform::Tweens::Kill(_moveToStartPoint);
}

void CharacterController::OnDestroy() {
    // Every pending call reaches back into this fighter: none may outlive it.
    KillAllTweens();
}

}  // namespace Game
