// CharacterMover: the press, release, stun release and drag stages of the touch steering.
#include "game/fighters/character_mover.h"

#include <cmath>

#include "game/core/match_state.h"
#include "game/fighters/bot_controller.h"
#include "game/fighters/character_controller.h"
#include "platform/input/pointer.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace Game {

namespace {
// Returns false without a main camera and leaves the ray unset, so callers must check the result.
bool PointerRay(Platform::Ray& ray) {
    const Platform::Camera* camera = Platform::Camera::Main();
    if (!camera) return false;
    ray = camera->ScreenPointToRay(Platform::Pointer::Position());
    return true;
}
}  // namespace

// Dropping this reference is enough to stop both Drag and Release, which require it.
void CharacterMover::ResetMover() {
    _grapedPlayer.Reset();
}

// Solves for the height reaching zero along the ray: from y 10 with a direction y of -0.8 the
// distance is 12.5. A ray level with the ground or pointing away from it gives the origin.
Platform::Vector3 CharacterMover::GetGroundPositionTouch() const {
    Platform::Ray ray;
    if (!PointerRay(ray)) return Platform::Vector3(0.0f);
    // The ground plane through the origin, facing up.
    const float along = ray.direction.y;
    if (std::fabs(along) < 1e-6f) return Platform::Vector3(0.0f);
    const float distance = -ray.origin.y / along;
    if (distance < 0) return Platform::Vector3(0.0f);
    return ray.GetPoint(distance);
}

// Release and StunRelease run before Drag, so a fighter let go or stunned is not moved again in
// that frame. The stages use the current match without a null check, relying on the one here.
void CharacterMover::Update() {
    const MatchState* game = MatchState::Current();
    if (!game || game->GetGameState() != GameState::GamePlay) return;
    Press();
    Release();
    StunRelease();
    Drag();
}

void CharacterMover::Press() {
    if (!Platform::Pointer::GetButtonDown(0)) return;
    Platform::Ray ray;
    if (!PointerRay(ray)) return;
    Platform::RaycastHit hit;
    if (!Platform::Physics::Raycast(ray.origin, ray.direction, hit, Platform::Physics::Infinity,
                                    Platform::Layers::GetMask({"Body"})) ||
        !hit.collider)
        return;
    MatchState* game = MatchState::Current();
    game->SetGrabbed(true);
    game->fighterGrabbed.Raise();
    game->SetTutorialActive(false);
    // The collider may sit on a child such as a body part, so the controller is looked up among
    // its parents.
    CharacterController* fighter = hit.collider->GetNode().GetComponentInParent<CharacterController>();
    _currentPlayerDraged = Platform::Ref<CharacterController>(fighter);
    // IsAiming stays true until the throw's release frame, which blocks a second grab during the
    // throw animation.
    if (!fighter || fighter->HasStun() || fighter->IsAiming() || fighter->IsDead()) return;
    fighter->PickUpAnimation(true);
    if (BotController* autonomous = fighter->GetBotController()) autonomous->ResetTweenBot();
    fighter->StartIncreasePowerBar();
    // Set only after every refusal above, so a filled reference means a fighter is really held.
    _grapedPlayer = Platform::Ref<Platform::Node>(&fighter->GetNode());
}

// Starts the throw animation only; the ball leaves the hand later, in the fighter's ThrowEvent.
void CharacterMover::Release() {
    if (!Platform::Pointer::GetButtonUp(0) || !_grapedPlayer) return;
    CharacterController* fighter = _currentPlayerDraged.Get();
    if (!fighter || fighter->HasStun() || !fighter->IsTouched()) return;
    _grapedPlayer.Reset();
    fighter->ThrowAnimation(false);
    MatchState::Current()->SetGrabbed(false);
}

// Without this, a finger kept down through the stun would go on dragging the fighter once it
// ended. The player has to press again instead.
void CharacterMover::StunRelease() {
    const CharacterController* fighter = _currentPlayerDraged.Get();
    if (fighter && fighter->HasStun()) _grapedPlayer.Reset();
}

void CharacterMover::Drag() {
    Platform::Node* held = _grapedPlayer.Get();
    const CharacterController* fighter = _currentPlayerDraged.Get();
    if (!held || !fighter || fighter->HasStun() || fighter->IsDead()) return;
    Platform::Ray ray;
    if (!PointerRay(ray)) return;
    // No dragging over a wall or into the enemy's half.
    if (Platform::Physics::Raycast(ray.origin, ray.direction, Platform::Physics::Infinity,
                                   Platform::Layers::GetMask({"Wall", "EnemyField"})))
        return;
    // Sets the position directly, which relies on PickUpAnimation having made the main body
    // kinematic.
    held->SetPosition(GetGroundPositionTouch());
}

}  // namespace Game
