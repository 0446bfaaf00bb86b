// The snowball's look: a lumpy, flat-shaded ball drawn by a mesh renderer on the root itself, which
// will also carry the body and the trigger collider.
#pragma once

namespace Platform {
class MeshRenderer;
class Node;
}  // namespace Platform

namespace Game {

// Large enough to read on a phone across the field.
inline constexpr float kSnowBallRadius = 0.18f;

struct SnowBallLook {
    Platform::Node* root = nullptr;
    // On the root: hide it while the ball appears in the hand.
    Platform::MeshRenderer* renderer = nullptr;
    // Of the mesh at the root's scale 1; the trigger collider should match it.
    float radius = kSnowBallRadius;
};

// Puts the root on layer "SnowBall" and draws the ball there.
SnowBallLook BuildSnowBallLook(Platform::Node& root, float radius = kSnowBallRadius);

}  // namespace Game
