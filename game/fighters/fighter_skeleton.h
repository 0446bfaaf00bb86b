// The fighters' skeleton: the rag doll's bones in chunky, toy-like proportions (about 1.5 m, a big
// head, a round body, short limbs), and the paths the fighters' clips animate.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/physics/ragdoll_builder.h"

namespace Platform {
class Node;
}

namespace Game::FighterSkeleton {

enum Bone : int {
    Pelvis,
    Spine,
    Head,
    UpperArmL,
    LowerArmL,
    UpperArmR,
    LowerArmR,
    UpperLegL,
    LowerLegL,
    UpperLegR,
    LowerLegR,
    BoneCount
};

// The node below the rig's root that holds the rag doll; every rig names it so, because every rig
// shares one animator controller whose clips find bones by path.
inline constexpr std::string_view kModelName = "Model";
// A mesh-only node on the spine (no body, no collider) that the clips squash and stretch.
inline constexpr std::string_view kTorsoName = "Torso";

// Path of the bone from the rig's root, e.g. "Model/Pelvis/Spine/UpperArm.R".
std::string_view Path(Bone bone);
std::string_view TorsoPath();
// The bone's place in its parent bone's space when standing at rest (every bone unrotated).
Platform::Vector3 RestPosition(Bone bone);

// Sizes the visible body hangs on the bones; the colliders are a little smaller, so that parts
// which are not joined keep clear of each other when the doll falls.
inline constexpr float kHeadRadius = 0.27f;
inline constexpr float kHeadCentre = 0.24f;  // above the head bone
inline constexpr Platform::Vector3 kTorsoRadii{0.34f, 0.35f, 0.31f};
inline constexpr float kTorsoCentre = 0.17f;  // above the spine bone
inline constexpr float kUpperArmLength = 0.19f;
inline constexpr float kLowerArmLength = 0.17f;
inline constexpr float kUpperLegLength = 0.20f;
inline constexpr float kLowerLegLength = 0.20f;

// Builds the rag doll under `model` (its bodies kinematic, on `layer`) in these proportions.
Platform::Ragdoll Build(Platform::Node& model, int layer);

}  // namespace Game::FighterSkeleton
