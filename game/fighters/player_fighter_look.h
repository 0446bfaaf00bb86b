// The look of one of the player's fighters, dressed by a skin: the common rig plus the grab
// collider, the aura, the power bar, the aiming line and the hint marker.
#pragma once

#include "game/fighters/fighter_rig.h"
#include "game/skins/skin_look.h"

namespace Platform {
class Collider;
class LineRenderer;
}  // namespace Platform

namespace Game {

struct PlayerFighterLook : FighterRig {
    // A larger collider on a child node on layer "Body", for the touch ray.
    Platform::Collider* grabCollider = nullptr;
    // `_auraParticle`: a looping warm glow; play it while the fighter is held.
    Platform::ParticleSystem* auraParticle = nullptr;
    // `_powerBarGO`: the bar beside the fighter, a direct child of the root at local y 0, unrotated,
    // scale 1; built hidden.
    Platform::Node* powerBarGO = nullptr;
    // `_powerBar`: the bar's marker; the bar fills up to its local y, drawn for 0.5 (rest) to 2.16
    // (full charge).
    Platform::Node* powerBar = nullptr;
    // `_aimingLine`: two points in world space, its own material. "_Color" takes raw 0-255 values,
    // shown as the colours they mean (so (0, 255, 0, 69) is a see-through green).
    Platform::LineRenderer* aimingLine = nullptr;
    // A ring of kAimRingPoints points in world space where the aiming line meets a bot, so a hit reads
    // by its shape as well as by the line's green; built off.
    Platform::LineRenderer* aimRing = nullptr;
    // `_canvas`: the hint marker bobbing over the fighter; built hidden.
    Platform::Node* canvas = nullptr;
    // Legendary skins only: the sparkles that follow the fighter (null otherwise).
    Platform::ParticleSystem* sparkles = nullptr;
};

// The rest height of the power bar's marker and the height it rises to at full charge.
inline constexpr float kPowerBarRestY = 0.5f;
inline constexpr float kPowerBarTopY = 2.16f;
// The line's colour at build: the red the game gives a line that points at no bot.
inline constexpr Platform::Color kAimingLineStartColor{255, 0, 0, 69};
inline constexpr int kAimRingPoints = 25;

// Builds the fighter on `root` (named and placed by the caller), tag "Player".
PlayerFighterLook BuildPlayerFighterLook(Platform::Node& root, const SkinLook& skin);

}  // namespace Game
