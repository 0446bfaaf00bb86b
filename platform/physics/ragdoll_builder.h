// RagdollBuilder: makes a humanoid rag doll (bones with bodies, colliders and joints) under a model node.
#pragma once

#include <vector>

#include "platform/engine/math.h"

namespace Platform {

class Node;
class RigidBody;

struct RagdollOptions {
    float height = 1.8f;      // standing height; the model's origin is between the feet
    float totalMass = 40.0f;  // shared among the bones in fixed proportions
    int layer = 0;            // layer of every bone
    bool kinematic = true;    // start driven by the animator
};

// The bones, nested as a skeleton is: Pelvis > Spine > Head, Spine > UpperArm.L/R > LowerArm.L/R >
// Hand.L/R (no body), Pelvis > UpperLeg.L/R > LowerLeg.L/R. Clips animate these names.
struct Ragdoll {
    Node* pelvis = nullptr;
    Node* spine = nullptr;
    Node* head = nullptr;
    Node* leftHand = nullptr;
    Node* rightHand = nullptr;
    RigidBody* spineBody = nullptr;
    std::vector<RigidBody*> bodies;  // all eleven, pelvis first
};

class RagdollBuilder {
public:
    static Ragdoll Build(Node& model, const RagdollOptions& options = {});
};

}  // namespace Platform
