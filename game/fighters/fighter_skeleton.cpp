// Fighter skeleton: the engine's humanoid rag doll, moved into chunky proportions before its joints
// first enter the world (they take their rest pose from that moment).
#include "game/fighters/fighter_skeleton.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace Game::FighterSkeleton {
namespace {

using Platform::Vector3;

// Turns the engine's rag doll into the fighters' short, big-headed one. A single table gives each
// bone its path and rest offset; the two lookups read it, and Build walks it to move the bones,
// then fits the colliders to the new lengths. The table is indexed by the Bone enum, so both must
// keep the same order.
struct BoneInfo {
    std::string_view path;
    Vector3 rest;
};

constexpr float kShoulderX = 0.30f;
constexpr float kHipX = 0.13f;

// Offsets add up along a path: the head bone stands at 0.50 + 0.06 + 0.46 = 1.02, and a leg ends
// at 0.50 - 0.05 - 0.20 - 0.20 = 0.05.
const std::array<BoneInfo, BoneCount> kBones = {{
    {"Model/Pelvis", {0, 0.50f, 0}},
    {"Model/Pelvis/Spine", {0, 0.06f, 0}},
    {"Model/Pelvis/Spine/Head", {0, 0.46f, 0}},
    {"Model/Pelvis/Spine/UpperArm.L", {-kShoulderX, 0.34f, 0}},
    {"Model/Pelvis/Spine/UpperArm.L/LowerArm.L", {0, -kUpperArmLength, 0}},
    {"Model/Pelvis/Spine/UpperArm.R", {kShoulderX, 0.34f, 0}},
    {"Model/Pelvis/Spine/UpperArm.R/LowerArm.R", {0, -kUpperArmLength, 0}},
    {"Model/Pelvis/UpperLeg.L", {-kHipX, -0.05f, 0}},
    {"Model/Pelvis/UpperLeg.L/LowerLeg.L", {0, -kUpperLegLength, 0}},
    {"Model/Pelvis/UpperLeg.R", {kHipX, -0.05f, 0}},
    {"Model/Pelvis/UpperLeg.R/LowerLeg.R", {0, -kUpperLegLength, 0}},
}};

void Limb(Platform::Node* bone, float length, float radius) {
    if (auto* capsule = bone->GetComponent<Platform::CapsuleCollider>()) {
        capsule->SetRadius(radius);
        capsule->SetHeight(length);
        capsule->SetCenter(Vector3(0, -length * 0.5f, 0));
    }
}

}  // namespace

std::string_view Path(Bone bone) {
    return kBones[static_cast<size_t>(bone)].path;
}

// The torso has no row in the table, so this path is spelled out and must stay in step with
// kModelName and kTorsoName.
std::string_view TorsoPath() {
    return "Model/Pelvis/Spine/Torso";
}

Vector3 RestPosition(Bone bone) {
    return kBones[static_cast<size_t>(bone)].rest;
}

Platform::Ragdoll Build(Platform::Node& model, int layer) {
    // The joints capture their rest pose when they enter the world, which happens when the
    // outermost construction scope closes: reshape the doll before that.
    Platform::Engine::ConstructionScope scope;
    Platform::RagdollOptions options;
    options.totalMass = 55;
    options.layer = layer;
    options.kinematic = true;
    Platform::Ragdoll doll = Platform::RagdollBuilder::Build(model, options);

    for (int b = 0; b < BoneCount; ++b) {
        std::string_view path = Path(static_cast<Bone>(b));
        // The table's paths start at the rig's root but this search starts at the model, so
        // "Model/Pelvis/Spine" becomes "Pelvis/Spine".
        path.remove_prefix(kModelName.size() + 1);
        if (Platform::Node* bone = model.Find(path))
            bone->SetLocalPosition(RestPosition(static_cast<Bone>(b)));
    }

    if (auto* box = doll.pelvis->GetComponent<Platform::BoxCollider>()) box->SetSize({0.40f, 0.22f, 0.30f});
    if (auto* box = doll.spine->GetComponent<Platform::BoxCollider>()) {
        box->SetSize({0.40f, 0.44f, 0.40f});
        box->SetCenter({0, 0.22f, 0});
    }
    if (auto* ball = doll.head->GetComponent<Platform::SphereCollider>()) {
        ball->SetRadius(kHeadRadius - 0.02f);
        ball->SetCenter({0, kHeadCentre, 0});
    }
    for (const char* side : {"L", "R"}) {
        const std::string s(side);
        Limb(model.Find("Pelvis/Spine/UpperArm." + s), kUpperArmLength, 0.06f);
        Limb(model.Find("Pelvis/Spine/UpperArm." + s + "/LowerArm." + s), kLowerArmLength, 0.055f);
        Limb(model.Find("Pelvis/UpperLeg." + s), kUpperLegLength, 0.07f);
        Limb(model.Find("Pelvis/UpperLeg." + s + "/LowerLeg." + s), kLowerLegLength, 0.065f);
    }
    // The hands have no row in the table either, so the loop above has not moved them: they go to
    // the lower arm's end.
    for (Platform::Node* hand : {doll.leftHand, doll.rightHand})
        hand->SetLocalPosition({0, -kLowerArmLength, 0});
    return doll;
}

}  // namespace Game::FighterSkeleton
