// Fighter rig: the root's physics and animator, the rag doll with its body, and the small parts
// every fighter carries.
#include "game/fighters/fighter_rig.h"

#include "game/art/effects.h"
#include "game/core/game_layers.h"
#include "game/fighters/fighter_animation.h"
#include "game/fighters/fighter_skeleton.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/particle_system.h"

namespace Game {

namespace {
constexpr float kFallenDollSleepDelay = 0.5f;
}  // namespace

using Platform::Node;
using Platform::Vector3;

FighterRig BuildFighterRig(Node& root, const RigOptions& options, Paint& paint) {
    Platform::Engine::ConstructionScope scope;
    FighterRig rig;
    rig.root = &root;
    root.SetTag(options.tag);
    root.SetLayer(GameLayers::Fighter);
    const float facing = options.facesForward ? 1.0f : -1.0f;

    rig.mainBody = root.AddComponent<Platform::RigidBody>();
    rig.mainBody->SetMass(60);
    rig.mainBody->SetKinematic(true);
    rig.mainBody->SetFreezeRotation(true);
    rig.mainCollider = root.AddComponent<Platform::CapsuleCollider>(0.34f, 1.5f, Vector3(0, 0.75f, 0));

    Node* model = Platform::CreateNode(std::string(FighterSkeleton::kModelName), &root);
    model->SetLayer(GameLayers::Ragdoll);
    if (!options.facesForward) model->SetLocalRotation(Platform::EulerDegrees(0, 180, 0));
    rig.model = model;
    const Platform::Ragdoll doll = FighterSkeleton::Build(*model, GameLayers::Ragdoll);
    rig.spine = doll.spineBody;
    rig.ragdollBodies = doll.bodies;
    // A fallen doll lies still within a second or two: asleep soon after, it costs nothing for the
    // rest of the level.
    for (Platform::RigidBody* bone : doll.bodies) bone->SetSleepDelay(kFallenDollSleepDelay);
    rig.body = DressFighter(doll, options.style, paint);

    // The ball rests in the mitten's palm, a little in front of the hand.
    rig.snowBallSpawner = AddPivot(*doll.rightHand, "BallHold", {0, -0.1f, 0.07f});
    rig.throwSpawner = AddPivot(root, "ThrowSpawner", {0.22f * facing, 1.0f, 0.55f * facing});

    rig.shadow = AddPivot(root, "Shadow", {0, 0, 0});
    auto* shadow = rig.shadow->AddComponent<Platform::BlobShadow>();
    shadow->radius = 0.5f;
    shadow->opacity = 0.32f;

    // The stars circle over the head on an emitter that an orbit clip keeps turning.
    Node* starsPivot = AddPivot(root, "Stars", {0, kFighterHeight + 0.3f, 0});
    starsPivot->AddComponent<Platform::Animator>()->SetController(FighterAnimation::OrbitController());
    Node* orbit = AddPivot(*starsPivot, "Orbit", {0.34f, 0, 0});
    rig.stars = Effects::MakeStars(*orbit);

    rig.animator = root.AddComponent<Platform::Animator>();
    rig.animator->SetController(FighterAnimation::Controller());
    rig.materials = paint.All();
    return rig;
}

}  // namespace Game
