// Test rigs: capsules, spheres and boxes with the bodies, colliders, tags and layers the game reads,
// wired by the game's own wiring.
#include "tests/game/support/test_rigs.h"

#include <string>

#include "game/core/game_layers.h"
#include "game/scene/wiring.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/ragdoll_builder.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"

namespace GameTesting {

using namespace Platform;
using namespace Game;

namespace {

std::shared_ptr<const AnimationClip> Clip(const char* name, float length, bool loop) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

Node* Child(Node& parent, const char* name, Vector3 local = Vector3(0.0f)) {
    Node* node = CreateNode(name, &parent);
    node->SetLocalPosition(local);
    return node;
}

ParticleSystem* Effect(Node& parent, const char* name) {
    return Child(parent, name)->AddComponent<ParticleSystem>(16);
}

// What a player fighter and a bot share: the own body and collider, the animator, the rag doll, the
// hand, the release point, the shadow and the stars.
void BuildFighter(Node& root, FighterRig& rig, const char* tag, Color color) {
    root.SetTag(tag);
    root.SetLayer(GameLayers::Fighter);
    rig.mainBody = root.AddComponent<RigidBody>();
    // Kinematic, so forces and gravity do not move the fighter's own body; its position is set by
    // code.
    rig.mainBody->SetKinematic(true);
    rig.mainBody->SetFreezeRotation(true);
    // Centred at half its height, the capsule has its foot at the root's origin. The rag doll
    // below is given the same height of 1.5.
    rig.mainCollider = root.AddComponent<CapsuleCollider>(0.35f, 1.5f, Vector3(0, 0.75f, 0));
    rig.animator = root.AddComponent<Animator>();
    rig.animator->SetController(FighterAnimator());
    rig.model = Child(root, "Model");
    RagdollOptions options;
    options.height = 1.5f;
    // The doll's parts get a layer of their own, so physics can tell them from the capsule on the
    // Fighter layer.
    options.layer = GameLayers::Ragdoll;
    const Ragdoll doll = RagdollBuilder::Build(*rig.model, options);
    rig.spine = doll.spineBody;
    rig.model->AddComponent<MeshRenderer>(PrimitiveType::Capsule, color);
    // The held ball hangs on the doll's hand and follows the animated or falling body, while the
    // release point below is fixed to the root, 1.1 up and 0.6 ahead. Both the hand and the spine
    // come from the doll, so it has to be built first.
    rig.snowBallSpawner = doll.rightHand;
    rig.throwSpawner = Child(root, "ThrowSpawner", {0, 1.1f, 0.6f});
    rig.shadow = Child(root, "Shadow");
    rig.stars = Effect(root, "Stars");
}

// minForce and maxAutoForce take the bots' range, so changing the bot constants changes player
// fighters as well.
GameSettings::Fighter FighterNumbers() {
    return {.baseForce = RigNumbers::kBaseForce,
            .maxForce = RigNumbers::kMaxForce,
            .runSpeed = RigNumbers::kRunSpeed,
            .walkSpeed = RigNumbers::kWalkSpeed,
            .wallCheckerViewRadius = RigNumbers::kWallCheckerViewRadius,
            .minForce = RigNumbers::kBotMinForce,
            .maxAutoForce = RigNumbers::kBotMaxForce};
}

GameSettings::Bot BotNumbers() {
    return {.minForce = RigNumbers::kBotMinForce,
            .maxForce = RigNumbers::kBotMaxForce,
            .runSpeed = RigNumbers::kRunSpeed,
            .walkSpeed = RigNumbers::kWalkSpeed,
            .wallCheckerViewRadius = RigNumbers::kWallCheckerViewRadius};
}

}  // namespace

// The graph is built on the first call and then shared, as const, by every rig; a change to a
// state or clip here reaches fighters and bots alike.
std::shared_ptr<const AnimatorController> FighterAnimator() {
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        // Triggers are matched by name: each one here has to agree with a WhenTrigger below and
        // with the name the game fires.
        for (const char* trigger : {"Run", "Idle", "PickUp", "Throw", "GetHit", "Dancing"})
            c->AddTrigger(trigger);
        // Whatever its value, the Dancing trigger leads to the one Dance state.
        c->AddInteger("DancingType");
        const int idle = c->AddState("Idle", Clip("Idle", 1.0f, true));
        const int running = c->AddState("Running", Clip("Running", 0.6f, true));
        const int pickUp = c->AddState("PickUp", Clip("PickUp", 0.3f, false));
        const int hold = c->AddState("Hold", Clip("Hold", 1.0f, true));
        auto throwClip = std::make_shared<AnimationClip>("Throw", 0.4f, false);
        // The event time has to lie within the clip's 0.4 seconds, or the throw would end without
        // the event that lets the ball go.
        throwClip->AddEvent(RigNumbers::kThrowEventSeconds, "ThrowEvent");
        const int throwing = c->AddState("Throw", throwClip);
        const int hit = c->AddState("GetHit", Clip("GetHit", 0.5f, false));
        const int dance = c->AddState("Dance", Clip("Dance", 1.0f, true));
        c->SetDefaultState(running);  // fighters walk in running
        // Transitions from AnyState let a trigger cut into a clip that is still playing: a hit can
        // end a throw or a pick-up early.
        c->AddTransition(AnimatorController::AnyState, running, 0).WhenTrigger("Run");
        c->AddTransition(AnimatorController::AnyState, idle, 0).WhenTrigger("Idle");
        c->AddTransition(AnimatorController::AnyState, pickUp, 0).WhenTrigger("PickUp");
        // The clips that do not loop move on by themselves: PickUp turns into Hold after 0.3
        // seconds, and Throw and GetHit fall back to Idle after 0.4 and 0.5. The looping states
        // last until a trigger comes.
        c->AddTransition(pickUp, hold, 0).AtEnd();
        c->AddTransition(AnimatorController::AnyState, throwing, 0).WhenTrigger("Throw");
        c->AddTransition(throwing, idle, 0).AtEnd();
        c->AddTransition(AnimatorController::AnyState, hit, 0).WhenTrigger("GetHit");
        c->AddTransition(hit, idle, 0).AtEnd();
        c->AddTransition(AnimatorController::AnyState, dance, 0).WhenTrigger("Dancing");
        return c;
    }();
    return shared;
}

Template<SnowBall> SnowBallTemplate() {
    return {"SnowBall", [](Node& root) {
                root.SetLayer(GameLayers::SnowBall);
                // The hand scales it to 0.4 (0.6 for a boss): a world radius of 0.16.
                root.SetLocalScale(Vector3(0.4f));
                root.AddComponent<MeshRenderer>(PrimitiveType::Sphere, Color{1, 1, 1, 1});
                const GameSettings::SnowBall numbers{.mass = RigNumbers::kSnowBallMass,
                                                     .gravityScale = RigNumbers::kSnowBallGravityScale,
                                                     .radius = 0.16f};
                // The 0.4 given here times the root's scale of 0.4 makes 0.16, the radius in the
                // numbers above, so these values have to change together.
                return Wiring::WireSnowBall(root, 0.4f, numbers);
            }};
}

Template<CharacterController> FighterTemplate(int skin) {
    return {"Fighter " + std::to_string(skin), [skin](Node& root) {
                // The skin shows as a shade: green is 0.5 for skin 0 and 0.8 for skin 10, and
                // stays below 1 up to skin 16.
                const float warm = 0.5f + 0.03f * static_cast<float>(skin);
                PlayerFighterLook rig;
                BuildFighter(root, rig, "Player", {0.9f, warm, 0.2f, 1});
                Node* grab = Child(root, "Grab");
                grab->SetLayer(GameLayers::Body);
                // The grab sphere sits on a child because it needs another layer than the root's
                // capsule. With radius and centre height both 0.8 it spans the ground to 1.6, and
                // it reaches well beyond the capsule's 0.35.
                rig.grabCollider = grab->AddComponent<SphereCollider>(0.8f, Vector3(0, 0.8f, 0));
                rig.powerBarGO = Child(root, "PowerBar");
                rig.powerBar = Child(*rig.powerBarGO, "Marker", {0.6f, 0.5f, 0});
                rig.aimingLine = Child(root, "AimingLine")->AddComponent<LineRenderer>();
                rig.aimingLine->material = Material::Transparent({1, 1, 1, 1});
                rig.aimingLine->SetPositionCount(2);
                rig.aimRing = Child(root, "AimRing")->AddComponent<LineRenderer>();
                rig.aimRing->material = Material::Transparent({1, 1, 1, 1});
                rig.aimRing->SetPositionCount(25);
                // Only the ring's renderer is switched off and its node stays active, whereas the
                // hint below is hidden as a whole node.
                rig.aimRing->SetEnabled(false);
                rig.canvas = Child(root, "Hint", {0, 2.2f, 0});
                rig.canvas->SetActive(false);
                rig.auraParticle = Effect(root, "Aura");
                // The wiring reads the parts from the rig, so all of them have to be filled in
                // before this call.
                return Wiring::WirePlayerFighter(root, rig, FighterNumbers(), SnowBallTemplate());
            }};
}

Template<BotController> BotTemplate(int look) {
    return {"Bot " + std::to_string(look), [look](Node& root) {
                BotFighterLook rig;
                // Bots are blue where players are orange, and each look adds 0.1 of green: look 0
                // has 0.3 and look 3 has 0.6.
                BuildFighter(root, rig, "Bot", {0.2f, 0.3f + 0.1f * static_cast<float>(look), 0.9f, 1});
                rig.healthCounterParent = Child(root, "HealthCounter", {0, 2.0f, 0});
                rig.healthCounter = rig.healthCounterParent->AddComponent<TextMesh>();
                rig.healthCounter->SetText("0/3");
                // The parent is switched off after its text is in place, so a new bot shows no
                // counter until the node is activated.
                rig.healthCounterParent->SetActive(false);
                return Wiring::WireBot(root, rig, BotNumbers(), SnowBallTemplate());
            }};
}

Template<Destructible> SnowmanTemplate() {
    return {"Snowman", [](Node& root) {
                root.SetTag("Destructible");
                root.SetLayer(GameLayers::Obstacle);
                SnowmanLook look;
                // One box covers the whole figure, from the ground to 1.8, while each ball below
                // also has a collider of its own.
                look.mainCollider =
                    root.AddComponent<BoxCollider>(Vector3(1.0f, 1.8f, 1.0f), Vector3(0, 0.9f, 0));
                look.hitParticle = Effect(root, "Hit");
                auto ball = [&root](const char* name, float y, float radius) {
                    Node* node = Child(root, name, {0, y, 0});
                    // The balls carry the root's tag and layer, so a hit on a single ball reads as
                    // a hit on something destructible too.
                    node->SetTag("Destructible");
                    node->SetLayer(GameLayers::Obstacle);
                    return SnowmanBall{.node = node, .collider = node->AddComponent<SphereCollider>(radius)};
                };
                // The balls overlap a little, so the figure has no gaps: the bottom one ends at
                // 0.9 where the middle one starts at 0.77, and the middle one ends at 1.43 where
                // the top one starts at 1.38.
                look.bottom = ball("Bottom", 0.45f, 0.45f);
                look.middle = ball("Middle", 1.1f, 0.33f);
                look.top = ball("Top", 1.6f, 0.22f);
                // The two landing points lie on the ground on opposite sides, so the middle and
                // top balls do not come down on the same spot.
                look.transformForMiddleNowBall = Child(root, "MiddleLanding", {-0.9f, 0, 0.3f});
                look.transformForTopNowBall = Child(root, "TopLanding", {0.9f, 0, 0.3f});
                return Wiring::WireSnowman(root, look);
            }};
}

Template<Destructible> SnowWallTemplate() {
    return {"SnowWall", [](Node& root) {
                root.SetTag("Destructible");
                root.SetLayer(GameLayers::Obstacle);
                SnowWallLook look;
                look.mainCollider =
                    root.AddComponent<BoxCollider>(Vector3(2.0f, 1.2f, 0.4f), Vector3(0, 0.6f, 0));
                look.hitParticle = Effect(root, "Hit");
                for (int i = 0; i < 4; ++i) {
                    // The pieces stand at x = -0.75, -0.25, 0.25 and 0.75. At 0.45 wide they leave
                    // gaps of 0.05, so neighbours do not touch, and together they stay inside the
                    // 2.0 wide main box.
                    Node* piece = Child(root, "Piece", {-0.75f + 0.5f * static_cast<float>(i), 0.6f, 0});
                    piece->SetLayer(GameLayers::Obstacle);
                    auto* body = piece->AddComponent<RigidBody>();
                    // Kinematic pieces stand still as a wall; their mass starts to count once they
                    // are released to physics.
                    body->SetKinematic(true);
                    body->SetMass(2);
                    piece->AddComponent<BoxCollider>(Vector3(0.45f, 1.1f, 0.35f));
                    look.pieces.push_back(body);
                }
                return Wiring::WireSnowWall(root, look, 40);
            }};
}

Template<Hole> HoleTemplate() {
    return {"Hole", [](Node& root) {
                root.SetTag("Hole");
                root.SetLayer(GameLayers::Obstacle);
                HoleLook look;
                look.trigger = root.AddComponent<BoxCollider>(Vector3(1.4f, 0.4f, 1.4f), Vector3(0, 0.2f, 0));
                // As a trigger it reports what enters the opening without holding it up.
                look.trigger->SetTrigger(true);
                for (int i = 0; i < 2; ++i) {
                    // Two sheets side by side at x = -0.35 and 0.35 cover the opening: each is
                    // 0.65 wide, which leaves 0.05 between them, and at 0.04 thick they rest on y
                    // = 0.
                    Node* ice = Child(root, "Ice", {-0.35f + 0.7f * static_cast<float>(i), 0.02f, 0});
                    ice->SetLayer(GameLayers::IgnoreGround);
                    auto* body = ice->AddComponent<RigidBody>();
                    body->SetKinematic(true);
                    ice->AddComponent<BoxCollider>(Vector3(0.65f, 0.04f, 1.3f));
                    look.icesRb.push_back(body);
                }
                return Wiring::WireHole(root, look);
            }};
}

Template<PickUp> PickupTemplate(bool key) {
    // Key and coin differ in name and tag only; the model, collider and effects are the same.
    return {key ? "Key" : "Coin", [key](Node& root) {
                PickUpLook look;
                look.model = Child(root, "Model");
                look.model->AddComponent<MeshRenderer>(PrimitiveType::Cylinder, Color{1, 0.8f, 0.1f, 1});
                root.SetTag(key ? "Key" : "Coin");
                root.SetLayer(GameLayers::Pickup);
                look.collider = root.AddComponent<SphereCollider>(0.4f);
                // A trigger lets a fighter run through the pickup and still be noticed, where a
                // solid collider would stop it.
                look.collider->SetTrigger(true);
                look.particleSystem = Effect(root, "Burst");
                look.shadow = Child(root, "Shadow");
                return Wiring::WirePickUp(root, look, 4);
            }};
}

Template<Node> EnvironmentTemplate(int setting) {
    // The setting goes into the name alone, so every environment has the same single prop and
    // tests can tell them apart by name.
    return {"Environment " + std::to_string(setting), [](Node& root) {
                Child(root, "Prop", {5.5f, 0, 9})->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{});
                // The template's type is Node itself, so the root is returned directly and no
                // wiring is needed.
                return &root;
            }};
}

}  // namespace GameTesting
