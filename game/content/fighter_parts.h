// The parts of a fighter's look that the fighter components are wired to, whoever built the look.
#pragma once

#include <vector>

namespace Platform {
class Animator;
class Collider;
class LineRenderer;
class Node;
class ParticleSystem;
class RigidBody;
class TextMesh;
}  // namespace Platform

namespace Game {

struct FighterParts {
    Platform::Node* model = nullptr;       // `_model`: the rag doll's bodies are below it
    Platform::RigidBody* spine = nullptr;  // `_spine`: takes the death push
    Platform::RigidBody* mainBody = nullptr;
    Platform::Collider* mainCollider = nullptr;
    Platform::Animator* animator = nullptr;  // on the root: "ThrowEvent" reaches both fighter components
    Platform::Node* hand = nullptr;          // `_snowBallSpawner`
    Platform::Node* release = nullptr;       // `_throwSpawner`
    Platform::Node* shadow = nullptr;
    Platform::ParticleSystem* stars = nullptr;
};

struct PlayerParts : FighterParts {
    Platform::ParticleSystem* aura = nullptr;
    Platform::Node* powerBarGO = nullptr;
    Platform::Node* powerBar = nullptr;  // the marker, local y 0.5 at rest, 2.16 at a full charge
    Platform::LineRenderer* aimingLine = nullptr;
    Platform::Node* canvas = nullptr;  // the hint marker, hidden
};

struct BotParts : FighterParts {
    Platform::Node* healthCounterParent = nullptr;  // hidden unless boss
    Platform::TextMesh* healthCounter = nullptr;
};

}  // namespace Game
