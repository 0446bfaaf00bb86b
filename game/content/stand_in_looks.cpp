// The stand-in looks: procedural primitives on the engine's rag doll, with the game's tags and layers.
#include "game/content/stand_in_looks.h"

#include <array>

#include "game/content/game_layers.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/ragdoll_builder.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/procedural_meshes.h"
#include "platform/render/text_mesh.h"

namespace Game::StandIn {

namespace {
using namespace Platform;

// The main capsule, the rag doll, the stars, the player's hint and the bot's health counter are
// placed or sized from this height and follow a change to it. The throw point, the grab sphere,
// the power bar and the limb meshes use fixed numbers and have to be adjusted by hand.
constexpr float kFighterHeight = 1.5f;
constexpr Color kSnow{0.97f, 0.98f, 1.0f, 1};
constexpr Color kSkin{1.0f, 0.86f, 0.74f, 1};

// The position is local to the parent, and leaving it out puts the node at the parent's origin.
Node* Child(Node& parent, const char* name, Vector3 local = Vector3(0.0f)) {
    Node* node = CreateNode(name, &parent);
    node->SetLocalPosition(local);
    return node;
}

// Puts the mesh on a new child node, so it can be offset and turned without moving the parent;
// callers that need a rotation reach that node through the returned renderer. The parameter says
// Platform::Mesh in full because the name of this function hides the type of the same name.
MeshRenderer* Mesh(Node& parent, const char* name, std::shared_ptr<Platform::Mesh> mesh, Color color,
                   Vector3 local = Vector3(0.0f)) {
    return Child(parent, name, local)->AddComponent<MeshRenderer>(std::move(mesh), Material::Lit(color));
}

// One count serves as both the constructor argument and the burst size, so a burst asks for the
// same number the system was made with. The end colour repeats the start colour with alpha 0, so
// particles fade out without changing hue: the stars go from (1, 0.9, 0.3, 1) to (1, 0.9, 0.3, 0).
ParticleSystem* Effect(Node& parent, const char* name, Color color, int count, float speed) {
    auto* effect = Child(parent, name)->AddComponent<ParticleSystem>(count);
    effect->burstCount = count;
    effect->startSpeed = speed;
    effect->startColor = color;
    effect->endColor = {color.r, color.g, color.b, 0};
    effect->duration = 0.2f;
    return effect;
}

Node* Shadow(Node& parent, float radius) {
    Node* node = Child(parent, "Shadow");
    node->AddComponent<BlobShadow>()->radius = radius;
    return node;
}

// The result points to a const clip, so whatever a clip needs beyond name, length and looping has
// to be added before it becomes const, as the throw clip does below.
std::shared_ptr<const AnimationClip> Clip(const char* name, float length, bool loop) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

// The parts every fighter has; the caller tags the root and adds its own parts.
FighterParts BuildFighter(Node& root, const char* tag, Color jacket, Color hat) {
    FighterParts parts;
    root.SetTag(tag);
    root.SetLayer(GameLayers::Fighter);
    parts.mainBody = root.AddComponent<RigidBody>();
    // Kinematic leaves the movement to game code instead of forces. The frozen rotation then
    // matters when the body is made dynamic, as it keeps the fighter from tipping over.
    parts.mainBody->SetKinematic(true);
    parts.mainBody->SetFreezeRotation(true);
    parts.mainBody->SetUseGravity(false);  // ground-bound: its own body only ever moves along the ground
    // The centre is raised by half the height, 1.5 / 2 = 0.75, so the capsule stands on the root's
    // origin, and placing the root on the ground places the feet there.
    parts.mainCollider =
        root.AddComponent<CapsuleCollider>(0.35f, kFighterHeight, Vector3(0, kFighterHeight / 2, 0));
    parts.animator = root.AddComponent<Animator>();
    parts.animator->SetController(FighterAnimator());

    // The rag doll is built under its own Model node and on its own layer, which keeps its bones
    // apart from the root's body and capsule on the Fighter layer. The meshes below hang on the
    // bones, so they follow whatever moves the skeleton.
    parts.model = Child(root, "Model");
    RagdollOptions options;
    options.height = kFighterHeight;
    options.layer = GameLayers::Ragdoll;
    const Ragdoll doll = RagdollBuilder::Build(*parts.model, options);
    parts.spine = doll.spineBody;
    Mesh(*doll.spine, "Body", ProceduralMeshes::Capsule(0.24f, 0.62f), jacket, {0, 0.2f, 0});
    Mesh(*doll.head, "Face", ProceduralMeshes::Sphere(0.2f), kSkin, {0, 0.14f, 0});
    Mesh(*doll.head, "Hat", ProceduralMeshes::Cone(0.19f, 0.26f), hat, {0, 0.34f, 0});
    for (Node* bone : {doll.pelvis}) Mesh(*bone, "Hips", ProceduralMeshes::Sphere(0.2f), jacket);
    // The limb bones are looked up by name under the model, and a name that isn't found is
    // skipped, so a limb can lack its mesh without an error. The offset of -0.17 is half the
    // capsule's 0.34 length, which hangs the mesh below the joint instead of centring it there.
    for (const char* limb : {"UpperArm.L", "UpperArm.R", "LowerArm.L", "LowerArm.R", "UpperLeg.L",
                             "UpperLeg.R", "LowerLeg.L", "LowerLeg.R"})
        if (Node* bone = parts.model->FindDeep(limb))
            Mesh(*bone, "Limb", ProceduralMeshes::Capsule(0.07f, 0.34f), jacket, {0, -0.17f, 0});
    parts.hand = doll.rightHand;
    // A child of the root and not of the hand, so the release point keeps its place in front of
    // the fighter while the arm swings.
    parts.release = Child(root, "ThrowSpawner", {0, 1.1f, 0.6f});
    parts.shadow = Shadow(root, 0.5f);
    parts.stars = Effect(root, "Stars", {1, 0.9f, 0.3f, 1}, 12, 1.5f);
    // Effect places its node at the parent's origin, so the stars are moved above the head
    // afterwards, to 1.5 + 0.2 = 1.7.
    parts.stars->GetNode().SetLocalPosition({0, kFighterHeight + 0.2f, 0});
    return parts;
}
}  // namespace

// The controller is built once, on the first call, and later calls return the same object. It is
// shared by the fighters, which is why it is handed out as const. States come before transitions
// because AddState returns the index that AddTransition needs.
std::shared_ptr<const AnimatorController> FighterAnimator() {
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        for (const char* trigger : {"Run", "Idle", "PickUp", "Throw", "GetHit", "Dancing"})
            c->AddTrigger(trigger);
        c->AddInteger("DancingType");
        const int running = c->AddState("Running", Clip("Running", 0.6f, true));
        const int idle = c->AddState("Idle", Clip("Idle", 1.0f, true));
        const int pickUp = c->AddState("PickUp", Clip("PickUp", 0.3f, false));
        const int hold = c->AddState("Hold", Clip("Hold", 1.0f, true));
        // Made directly instead of through Clip, whose pointer to const would not let the event be
        // added.
        auto throwClip = std::make_shared<AnimationClip>("Throw", 0.4f, false);
        throwClip->AddEvent(0.15f, "ThrowEvent");
        const int throwing = c->AddState("Throw", throwClip);
        const int hit = c->AddState("GetHit", Clip("GetHit", 0.5f, false));
        const int dance = c->AddState("Dance", Clip("Dance", 1.0f, true));
        // A fighter starts in the walk-in and stays there until a trigger fires, since Running
        // loops and has no transition at its end.
        c->SetDefaultState(running);
        // Leaving from AnyState lets a trigger interrupt whatever is playing, so a new state needs
        // no transition of its own to react to it.
        c->AddTransition(AnimatorController::AnyState, running, 0).WhenTrigger("Run");
        c->AddTransition(AnimatorController::AnyState, idle, 0).WhenTrigger("Idle");
        c->AddTransition(AnimatorController::AnyState, pickUp, 0).WhenTrigger("PickUp");
        // Picking up ends in the looping Hold state, which has no trigger of its own: it is
        // reached by finishing PickUp and left when a trigger such as Throw fires.
        c->AddTransition(pickUp, hold, 0).AtEnd();
        c->AddTransition(AnimatorController::AnyState, throwing, 0).WhenTrigger("Throw");
        // Throw and GetHit don't loop, so they need a way out at their end; without it the fighter
        // would stay in the finished clip until the next trigger.
        c->AddTransition(throwing, idle, 0).AtEnd();
        c->AddTransition(AnimatorController::AnyState, hit, 0).WhenTrigger("GetHit");
        c->AddTransition(hit, idle, 0).AtEnd();
        c->AddTransition(AnimatorController::AnyState, dance, 0).WhenTrigger("Dancing");
        return c;
    }();
    return shared;
}

PlayerParts BuildPlayerFighter(Node& root, Color jacket, Color hat) {
    PlayerParts parts;
    // BuildFighter returns just the shared base part. Assigning through a base reference fills
    // those fields and leaves the player's own ones to be set below.
    static_cast<FighterParts&>(parts) = BuildFighter(root, "Player", jacket, hat);
    Node* grab = Child(root, "Grab");
    // The grab sphere has its own node so that it can be on a different layer from the root. With
    // radius 0.8 centred at height 0.8 it reaches from the ground to 1.6, much wider than the 0.35
    // body capsule.
    grab->SetLayer(GameLayers::Body);
    grab->AddComponent<SphereCollider>(0.8f, Vector3(0, 0.8f, 0));
    parts.aura = Effect(root, "Aura", {1, 0.8f, 0.4f, 0.8f}, 20, 0.8f);
    // Turns the one-shot burst that Effect sets up into a continuous glow, fed by the emission
    // rate.
    parts.aura->loop = true;
    parts.aura->emissionRate = 25;
    parts.powerBarGO = Child(root, "PowerBar");
    // The track is 1.66 tall and centred at 1.33, so it runs from 0.5 to 2.16. The marker below
    // starts at 0.5, the lower end; a change to the track's size or centre has to be matched
    // there.
    Mesh(*parts.powerBarGO, "Track", ProceduralMeshes::Box({0.12f, 1.66f, 0.12f}), {0.2f, 0.2f, 0.25f, 1},
         {0.7f, 1.33f, 0});
    parts.powerBar = Child(*parts.powerBarGO, "Marker", {0.7f, 0.5f, 0});
    Mesh(*parts.powerBar, "Tip", ProceduralMeshes::Box({0.2f, 0.1f, 0.2f}), {1, 0.75f, 0.1f, 1});
    parts.aimingLine = Child(root, "AimingLine")->AddComponent<LineRenderer>();
    parts.aimingLine->material = Material::Transparent({255, 0, 0, 69});
    parts.aimingLine->SetWidth(0.12f);
    // Two positions make one straight segment from start to end.
    parts.aimingLine->SetPositionCount(2);
    parts.canvas = Child(root, "Hint", {0, kFighterHeight + 0.6f, 0});
    // The cone points up by default, as the hats show, so half a turn about x makes the arrow
    // point down at the fighter.
    Mesh(*parts.canvas, "Arrow", ProceduralMeshes::Cone(0.2f, 0.4f), {1, 1, 1, 1})
        ->GetNode()
        .SetLocalRotation(EulerDegrees(180, 0, 0));
    // Switching off the parent hides the arrow with it, so the hint can be shown or hidden through
    // this one node.
    parts.canvas->SetActive(false);
    return parts;
}

BotParts BuildBot(Node& root, Color jacket) {
    BotParts parts;
    static_cast<FighterParts&>(parts) = BuildFighter(root, "Bot", jacket, {0.25f, 0.25f, 0.45f, 1});
    // Bots face the player.
    root.SetLocalRotation(EulerDegrees(0, 180, 0));
    parts.healthCounterParent = Child(root, "HealthCounter", {0, kFighterHeight + 0.45f, 0});
    parts.healthCounter = parts.healthCounterParent->AddComponent<TextMesh>();
    parts.healthCounter->SetText("0/3");
    parts.healthCounter->outlineWidth = 3;
    // The counter starts hidden, and its text is a placeholder until something sets the real
    // numbers and activates the node.
    parts.healthCounterParent->SetActive(false);
    return parts;
}

// The mesh goes on the root itself, not on a child as Mesh would do, so the returned renderer
// belongs to the same node as the ball's body.
MeshRenderer* BuildSnowBall(Node& root, float radius) {
    root.SetLayer(GameLayers::SnowBall);
    return root.AddComponent<MeshRenderer>(ProceduralMeshes::Sphere(radius, 8, 10), Material::Lit(kSnow));
}

// The root has one box around the whole figure, from the ground to 1.8, while the three balls
// carry their own spheres inside it. A hit can therefore be tested against the snowman as a whole
// or against a single ball.
SnowmanParts BuildSnowman(Node& root, LevelSetting setting) {
    static constexpr std::array<Color, 5> kScarves = {{{0.9f, 0.2f, 0.2f, 1},
                                                       {0.3f, 0.3f, 0.35f, 1},
                                                       {0.5f, 0.4f, 0.9f, 1},
                                                       {0.55f, 0.5f, 0.45f, 1},
                                                       {0.85f, 0.55f, 0.3f, 1}}};
    SnowmanParts parts;
    root.SetTag("Destructible");
    root.SetLayer(GameLayers::Obstacle);
    parts.mainCollider = root.AddComponent<BoxCollider>(Vector3(1.0f, 1.8f, 1.0f), Vector3(0, 0.9f, 0));
    parts.hitParticle = Effect(root, "Hit", kSnow, 16, 3);
    auto ball = [&root](const char* name, float y, float radius) {
        Node* node = Child(root, name, {0, y, 0});
        node->SetTag("Destructible");
        node->SetLayer(GameLayers::Obstacle);
        node->AddComponent<SphereCollider>(radius);
        node->AddComponent<MeshRenderer>(ProceduralMeshes::Sphere(radius), Material::Lit(kSnow));
        return node;
    };
    // The balls overlap slightly so that no gap shows: the bottom one ends at 0.9 where the middle
    // one begins at 0.77, and the middle one ends at 1.43 where the top one begins at 1.38.
    parts.bottom = ball("Bottom", 0.45f, 0.45f);
    parts.middle = ball("Middle", 1.1f, 0.33f);
    parts.top = ball("Top", 1.6f, 0.22f);
    // The remainder keeps the index inside the table if a setting is added without a scarf colour:
    // a value of 5 would wrap round to entry 0.
    Mesh(*parts.middle, "Scarf", ProceduralMeshes::Cylinder(0.3f, 0.1f),
         kScarves[static_cast<size_t>(setting) % kScarves.size()], {0, 0.28f, 0});
    // Turning by -90 about x points the cone along -z, the side it is offset to. Centred at -0.26
    // with length 0.22 it spans -0.15 to -0.37, so its base is buried in the head of radius 0.22.
    Mesh(*parts.top, "Nose", ProceduralMeshes::Cone(0.05f, 0.22f), {1, 0.5f, 0.1f, 1}, {0, 0, -0.26f})
        ->GetNode()
        .SetLocalRotation(EulerDegrees(-90, 0, 0));
    // The landing points are children of the root, one on either side at ground level, so they
    // keep their places when the balls themselves move.
    parts.middleLanding = Child(root, "MiddleLanding", {-0.9f, 0, -0.4f});
    parts.topLanding = Child(root, "TopLanding", {0.9f, 0, -0.4f});
    Shadow(root, 0.7f);
    return parts;
}

SnowWallParts BuildSnowWall(Node& root, LevelSetting setting) {
    SnowWallParts parts;
    root.SetTag("Destructible");
    root.SetLayer(GameLayers::Obstacle);
    // One box covers the intact wall: four pieces at a step of 0.55 make 2.2 across, and two rows
    // make 1.1 in height. Keep it in step with the grid below.
    parts.mainCollider = root.AddComponent<BoxCollider>(Vector3(2.2f, 1.1f, 0.5f), Vector3(0, 0.55f, 0));
    parts.hitParticle = Effect(root, "Hit", kSnow, 16, 3);
    const Color tint = setting == LevelSetting::Snow ? kSnow : Color{0.9f, 0.93f, 0.98f, 1};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i) {
            // Columns sit at x = -0.825, -0.275, 0.275 and 0.825, symmetric about the root, and
            // rows at y = 0.28 and 0.83. The pieces are stored bottom row first, so a piece's
            // index is row * 4 + i.
            Node* piece =
                Child(root, "Piece",
                      {-0.825f + 0.55f * static_cast<float>(i), 0.28f + 0.55f * static_cast<float>(row), 0});
            piece->SetLayer(GameLayers::Obstacle);
            auto* body = piece->AddComponent<RigidBody>();
            body->SetKinematic(true);
            body->SetMass(2);
            // The collider is 0.5 wide on a step of 0.55, so neighbours don't touch; overlapping
            // boxes would push each other apart as soon as they became dynamic. The mesh is
            // slightly larger to narrow the visible gap.
            piece->AddComponent<BoxCollider>(Vector3(0.5f, 0.5f, 0.45f));
            piece->AddComponent<MeshRenderer>(ProceduralMeshes::Box({0.52f, 0.52f, 0.48f}),
                                              Material::Lit(tint));
            parts.pieces.push_back(body);
        }
    return parts;
}

std::vector<RigidBody*> BuildHole(Node& root) {
    root.SetTag("Hole");
    root.SetLayer(GameLayers::Obstacle);
    // A trigger reports contact without blocking, so fighters can move into the hole instead of
    // stopping at its edge.
    root.AddComponent<BoxCollider>(Vector3(1.3f, 0.5f, 1.3f), Vector3(0, 0.25f, 0))->SetTrigger(true);
    Mesh(root, "Dark", ProceduralMeshes::Cylinder(0.75f, 0.02f), {0.12f, 0.2f, 0.32f, 1}, {0, 0.005f, 0});
    std::vector<RigidBody*> ice;
    for (int i = 0; i < 4; ++i) {
        // The parity of i picks x and its half of the range picks z, giving a two by two sheet:
        // (-0.3, -0.3), (0.3, -0.3), (-0.3, 0.3), (0.3, 0.3).
        const float x = i % 2 == 0 ? -0.3f : 0.3f, z = i < 2 ? -0.3f : 0.3f;
        Node* piece = Child(root, "Ice", {x, 0.03f, z});
        piece->SetLayer(GameLayers::IgnoreGround);
        auto* body = piece->AddComponent<RigidBody>();
        body->SetKinematic(true);
        body->SetMass(0.5f);
        piece->AddComponent<BoxCollider>(Vector3(0.55f, 0.05f, 0.55f));
        piece->AddComponent<MeshRenderer>(ProceduralMeshes::Box({0.58f, 0.05f, 0.58f}),
                                          Material::Lit({0.72f, 0.88f, 1.0f, 1}));
        ice.push_back(body);
    }
    return ice;
}

PickupParts BuildPickup(Node& root, bool key) {
    PickupParts parts;
    Node* model = Child(root, "Model");  // first child: it pulses
    if (key) {
        // A cylinder's axis is vertical, so a quarter turn about x stands the disc on its edge
        // with its flat side to the viewer; the coin below needs the same.
        Mesh(*model, "Bow", ProceduralMeshes::Cylinder(0.16f, 0.06f), {1, 0.78f, 0.2f, 1}, {0, 0.18f, 0})
            ->GetNode()
            .SetLocalRotation(EulerDegrees(90, 0, 0));
        Mesh(*model, "Shaft", ProceduralMeshes::Box({0.07f, 0.36f, 0.06f}), {1, 0.78f, 0.2f, 1},
             {0, -0.08f, 0});
    } else {
        Mesh(*model, "Coin", ProceduralMeshes::Cylinder(0.25f, 0.07f), {1, 0.82f, 0.15f, 1})
            ->GetNode()
            .SetLocalRotation(EulerDegrees(90, 0, 0));
    }
    root.SetTag(key ? "Key" : "Coin");
    root.SetLayer(GameLayers::Pickup);
    parts.collider = root.AddComponent<SphereCollider>(0.4f);
    parts.collider->SetTrigger(true);
    parts.burst = Effect(root, "Burst", {1, 0.92f, 0.4f, 1}, 24, 3);
    // Made by hand because the Shadow helper leaves its node at the origin, and this one must lie
    // one unit below a root that floats above the ground.
    parts.shadow = Child(root, "Shadow", {0, -1, 0});
    parts.shadow->AddComponent<BlobShadow>()->radius = 0.3f;
    return parts;
}

void BuildEnvironment(Node& root, LevelSetting setting) {
    const int s = static_cast<int>(setting);
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 5; ++i) {
            // Props stand in two rows of five. Every second one is moved out by 0.5, so x is 5.6
            // or 6.1 on either side, while z runs 1.5, 5.5, 9.5, 13.5, 17.5.
            const Vector3 at(static_cast<float>(side) * (5.6f + 0.5f * static_cast<float>(i % 2)), 0,
                             1.5f + 4.0f * static_cast<float>(i));
            switch (setting) {
                case LevelSetting::Snow:
                    // The cone is centred on its node, so it is lifted by half its height of 2.4
                    // to stand on the ground; the stones are raised by half of 2.2 in the same
                    // way.
                    Mesh(root, "Pine", ProceduralMeshes::Cone(0.8f, 2.4f), {0.2f, 0.5f, 0.35f, 1},
                         at + Vector3(0, 1.2f, 0));
                    break;
                case LevelSetting::Crystals:
                    Mesh(root, "Crystal", ProceduralMeshes::Crystal(0.35f, 1.8f), {0.55f, 0.5f, 0.95f, 1},
                         at);
                    break;
                case LevelSetting::StoneHenge:
                    Mesh(root, "Stone", ProceduralMeshes::Box({0.7f, 2.2f, 0.5f}), {0.55f, 0.55f, 0.58f, 1},
                         at + Vector3(0, 1.1f, 0));
                    break;
                default:
                    // The seed varies along the row and between settings: i stays below 10, so s *
                    // 10 + i can't collide, for example 12 for s = 1, i = 2. Rocks facing each
                    // other across the field share a seed and so a shape.
                    Mesh(root, "Rock", ProceduralMeshes::Rock(static_cast<uint32_t>(s * 10 + i), 0.8f),
                         setting == LevelSetting::RoundRocks ? Color{0.75f, 0.6f, 0.45f, 1}
                                                             : Color{0.3f, 0.3f, 0.35f, 1},
                         at + Vector3(0, 0.4f, 0));
                    break;
            }
        }
}

}  // namespace Game::StandIn
