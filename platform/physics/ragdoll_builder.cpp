// RagdollBuilder: proportions of a standing humanoid, with gaps between unlinked parts so the doll
// does not push itself apart when it turns dynamic.
#include "platform/physics/ragdoll_builder.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"

namespace Platform {
namespace {

// Assembles the doll from the pelvis outwards, giving each bone a node, a body, a collider and,
// except for the pelvis, a joint to its parent. A parent must be made before its children, because
// the joint looks up the parent's RigidBody at once. Lengths are written for a 1.8 m figure and
// multiplied by k, while the mass depends only on totalMass and the node scales are left alone.
struct Builder {
    const RagdollOptions& o;
    float k;  // scale from the 1.8 m reference
    Ragdoll& doll;

    Node* Bone(const char* name, Node* parent, const Vector3& localPos, float massShare) {
        Node* n = CreateNode(name, parent);
        n->SetLocalPosition(localPos * k);
        n->SetLayer(o.layer);
        auto* rb = n->AddComponent<RigidBody>();
        rb->SetMass(o.totalMass * massShare);
        rb->SetKinematic(o.kinematic);
        rb->SetAngularDrag(0.5f);
        doll.bodies.push_back(rb);
        return n;
    }

    void Cone(Node* bone, Node* parent, const Vector3& axis, float swing1, float swing2, float twist) {
        auto* j = bone->AddComponent<ConeTwistJoint>();
        j->SetConnectedBody(parent->GetComponent<RigidBody>());
        // The twist turns about this axis and the swings tilt it, so it points along the bone: up
        // for spine and head, down for arms and thighs.
        j->SetAxis(axis);
        j->SetLimits(swing1, swing2, twist);
    }

    void Hinge(Node* bone, Node* parent, float lower, float upper) {
        auto* j = bone->AddComponent<HingeJoint>();
        j->SetConnectedBody(parent->GetComponent<RigidBody>());
        j->SetAxis(Vector3(1, 0, 0));
        j->SetLimits(lower, upper);
    }

    // A limb hanging down from its joint: capsule of full length `length` and radius `radius`.
    void Limb(Node* bone, float length, float radius) {
        // The length includes the round ends, and direction 1 is the Y axis. Moving the centre
        // down by half the length puts the top of the capsule at the joint.
        bone->AddComponent<CapsuleCollider>(radius * k, length * k, Vector3(0, -length * 0.5f * k, 0), 1);
    }
};

}  // namespace

Ragdoll RagdollBuilder::Build(Node& model, const RagdollOptions& options) {
    Ragdoll doll;
    // A height of 0.9 gives k = 0.5, which puts the pelvis at 0.5 instead of 1.0.
    Builder b{options, options.height / 1.8f, doll};
    const float k = b.k;
    Engine::ConstructionScope scope;  // every part exists before any of them wakes

    // The mass shares add up to 1: 0.43 for pelvis, spine and head, 0.21 for both arms and 0.36
    // for both legs. Changing one means balancing the others.
    Node* pelvis = b.Bone("Pelvis", &model, {0, 1.0f, 0}, 0.17f);
    pelvis->AddComponent<BoxCollider>(Vector3(0.30f, 0.20f, 0.20f) * k);
    Node* spine = b.Bone("Spine", pelvis, {0, 0.10f, 0}, 0.19f);
    spine->AddComponent<BoxCollider>(Vector3(0.32f, 0.38f, 0.20f) * k, Vector3(0, 0.20f, 0) * k);
    b.Cone(spine, pelvis, {0, 1, 0}, 30, 30, 20);
    Node* head = b.Bone("Head", spine, {0, 0.42f, 0}, 0.07f);
    head->AddComponent<SphereCollider>(0.12f * k, Vector3(0, 0.13f, 0) * k);
    b.Cone(head, spine, {0, 1, 0}, 40, 40, 45);

    Node* hands[2] = {nullptr, nullptr};
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        const char* upperArm = side == 0 ? "UpperArm.L" : "UpperArm.R";
        const char* lowerArm = side == 0 ? "LowerArm.L" : "LowerArm.R";
        const char* hand = side == 0 ? "Hand.L" : "Hand.R";
        const char* upperLeg = side == 0 ? "UpperLeg.L" : "UpperLeg.R";
        const char* lowerLeg = side == 0 ? "LowerLeg.L" : "LowerLeg.R";

        Node* ua = b.Bone(upperArm, spine, {0.24f * x, 0.36f, 0}, 0.06f);
        // The capsule ends 0.28 below the shoulder and the forearm starts at 0.30, which leaves a
        // gap of 0.02 before scaling.
        b.Limb(ua, 0.28f, 0.05f);
        b.Cone(ua, spine, {0, -1, 0}, 70, 70, 45);
        Node* la = b.Bone(lowerArm, ua, {0, -0.30f, 0}, 0.045f);
        b.Limb(la, 0.26f, 0.045f);
        // Elbows and knees share the X axis but bend in opposite directions, hence the mirrored
        // limits. Zero is the straight pose the limb is built in.
        b.Hinge(la, ua, -120, 0);
        // A hand is a plain node carried by the forearm, so it adds nothing to doll.bodies.
        hands[side] = CreateNode(hand, la);
        hands[side]->SetLocalPosition(Vector3(0, -0.28f, 0) * k);
        hands[side]->SetLayer(options.layer);

        Node* ul = b.Bone(upperLeg, pelvis, {0.10f * x, -0.11f, 0}, 0.10f);
        b.Limb(ul, 0.43f, 0.07f);
        b.Cone(ul, pelvis, {0, -1, 0}, 50, 30, 20);
        Node* ll = b.Bone(lowerLeg, ul, {0, -0.45f, 0}, 0.08f);
        b.Limb(ll, 0.43f, 0.06f);
        b.Hinge(ll, ul, 0, 120);
    }
    doll.pelvis = pelvis;
    doll.spine = spine;
    doll.head = head;
    doll.leftHand = hands[0];
    doll.rightHand = hands[1];
    doll.spineBody = spine->GetComponent<RigidBody>();
    return doll;
}

}  // namespace Platform
