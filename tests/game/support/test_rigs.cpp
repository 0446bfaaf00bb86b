// Test rigs: capsules, spheres and boxes with the bodies, colliders, tags and layers the game reads.
#include "tests/game/support/test_rigs.h"

#include <string>

#include "game/content/game_layers.h"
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
struct FighterParts {
    Node* model;
    Ragdoll doll;
    Node* hand;
    Node* release;
    Node* shadow;
    ParticleSystem* stars;
    Animator* animator;
};

FighterParts BuildFighter(Node& root, const char* tag, Color color) {
    root.SetTag(tag);
    root.SetLayer(GameLayers::Fighter);
    auto* body = root.AddComponent<RigidBody>();
    body->SetKinematic(true);
    body->SetFreezeRotation(true);
    body->SetUseGravity(false);  // ground-bound: a fighter's own body only ever moves along the ground
    auto* collider = root.AddComponent<CapsuleCollider>(0.35f, 1.5f, Vector3(0, 0.75f, 0));
    (void)collider;
    FighterParts parts{};
    parts.animator = root.AddComponent<Animator>();
    parts.animator->SetController(FighterAnimator());
    parts.model = Child(root, "Model");
    RagdollOptions doll;
    doll.height = 1.5f;
    doll.layer = GameLayers::Ragdoll;
    parts.doll = RagdollBuilder::Build(*parts.model, doll);
    parts.model->AddComponent<MeshRenderer>(PrimitiveType::Capsule, color);
    parts.hand = parts.doll.rightHand;
    parts.release = Child(root, "ThrowSpawner", {0, 1.1f, 0.6f});
    parts.shadow = Child(root, "Shadow");
    parts.stars = Effect(root, "Stars");
    return parts;
}

}  // namespace

std::shared_ptr<const AnimatorController> FighterAnimator() {
    static std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        for (const char* trigger : {"Run", "Idle", "PickUp", "Throw", "GetHit", "Dancing"})
            c->AddTrigger(trigger);
        c->AddInteger("DancingType");
        const int idle = c->AddState("Idle", Clip("Idle", 1.0f, true));
        const int running = c->AddState("Running", Clip("Running", 0.6f, true));
        const int pickUp = c->AddState("PickUp", Clip("PickUp", 0.3f, false));
        const int hold = c->AddState("Hold", Clip("Hold", 1.0f, true));
        auto throwClip = std::make_shared<AnimationClip>("Throw", 0.4f, false);
        throwClip->AddEvent(RigNumbers::kThrowEventSeconds, "ThrowEvent");
        const int throwing = c->AddState("Throw", throwClip);
        const int hit = c->AddState("GetHit", Clip("GetHit", 0.5f, false));
        const int dance = c->AddState("Dance", Clip("Dance", 1.0f, true));
        c->SetDefaultState(running);  // fighters walk in running
        c->AddTransition(AnimatorController::AnyState, running, 0).WhenTrigger("Run");
        c->AddTransition(AnimatorController::AnyState, idle, 0).WhenTrigger("Idle");
        c->AddTransition(AnimatorController::AnyState, pickUp, 0).WhenTrigger("PickUp");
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
                auto* body = root.AddComponent<RigidBody>();
                body->SetMass(RigNumbers::kSnowBallMass);
                body->SetGravityScale(RigNumbers::kSnowBallGravityScale);
                body->SetKinematic(true);
                root.AddComponent<SphereCollider>(0.4f)->SetTrigger(true);
                root.AddComponent<MeshRenderer>(PrimitiveType::Sphere, Color{1, 1, 1, 1});
                auto* ball = root.AddComponent<SnowBall>();
                ball->_rb = body;
                return ball;
            }};
}

Template<CharacterController> FighterTemplate(int skin) {
    return {"Fighter " + std::to_string(skin), [skin](Node& root) {
                const float warm = 0.5f + 0.03f * static_cast<float>(skin);
                FighterParts parts = BuildFighter(root, "Player", {0.9f, warm, 0.2f, 1});
                Node* grab = Child(root, "Grab");
                grab->SetLayer(GameLayers::Body);
                grab->AddComponent<SphereCollider>(0.8f, Vector3(0, 0.8f, 0));
                Node* bar = Child(root, "PowerBar");
                Node* marker = Child(*bar, "Marker", {0.6f, 0.5f, 0});
                Node* lineNode = Child(root, "AimingLine");
                auto* line = lineNode->AddComponent<LineRenderer>();
                line->material = Material::Transparent({1, 1, 1, 1});
                line->SetPositionCount(2);
                auto* ring = Child(root, "AimRing")->AddComponent<LineRenderer>();
                ring->material = Material::Transparent({1, 1, 1, 1});
                ring->SetPositionCount(25);
                ring->SetEnabled(false);
                Node* hint = Child(root, "Hint", {0, 2.2f, 0});
                hint->SetActive(false);

                auto* fighter = root.AddComponent<CharacterController>();
                fighter->_spine = parts.doll.spineBody;
                fighter->_model = parts.model;
                fighter->_snowBallPrefab = SnowBallTemplate();
                fighter->_powerBarGO = bar;
                fighter->_powerBar = marker;
                fighter->_shadow = parts.shadow;
                fighter->_stars = parts.stars;
                fighter->_auraParticle = Effect(root, "Aura");
                fighter->_throwSpawner = parts.release;
                fighter->_snowBallSpawner = parts.hand;
                fighter->_aimingLine = line;
                fighter->_aimRing = ring;
                fighter->_moveDurationToStartPoint = RigNumbers::kWalkSpeed;
                fighter->_force = RigNumbers::kBaseForce;
                fighter->_maxForce = RigNumbers::kMaxForce;
                fighter->_canvas = hint;

                auto* autonomous = root.AddComponent<BotController>();
                autonomous->_spine = parts.doll.spineBody;
                autonomous->_model = parts.model;
                autonomous->_snowBallPrefab = SnowBallTemplate();
                autonomous->_shadow = parts.shadow;
                autonomous->_stars = parts.stars;
                autonomous->_animator = parts.animator;
                autonomous->_snowBallSpawner = parts.hand;
                autonomous->_throwSpawner = parts.release;
                autonomous->_speed = RigNumbers::kRunSpeed;
                autonomous->_minForce = RigNumbers::kBotMinForce;
                autonomous->_maxForce = RigNumbers::kBotMaxForce;
                autonomous->_moveDurationToStartPoint = RigNumbers::kWalkSpeed;
                autonomous->_wallCheckerViewRadius = RigNumbers::kWallCheckerViewRadius;
                autonomous->_isBotActive = true;
                autonomous->_isBot = false;
                return fighter;
            }};
}

Template<BotController> BotTemplate(int look) {
    return {"Bot " + std::to_string(look), [look](Node& root) {
                FighterParts parts =
                    BuildFighter(root, "Bot", {0.2f, 0.3f + 0.1f * static_cast<float>(look), 0.9f, 1});
                Node* counterParent = Child(root, "HealthCounter", {0, 2.0f, 0});
                auto* counter = counterParent->AddComponent<TextMesh>();
                counter->SetText("0/3");
                counterParent->SetActive(false);

                auto* bot = root.AddComponent<BotController>();
                bot->_spine = parts.doll.spineBody;
                bot->_model = parts.model;
                bot->_snowBallPrefab = SnowBallTemplate();
                bot->_shadow = parts.shadow;
                bot->_stars = parts.stars;
                bot->_animator = parts.animator;
                bot->_snowBallSpawner = parts.hand;
                bot->_throwSpawner = parts.release;
                bot->_speed = RigNumbers::kRunSpeed;
                bot->_minForce = RigNumbers::kBotMinForce;
                bot->_maxForce = RigNumbers::kBotMaxForce;
                bot->_moveDurationToStartPoint = RigNumbers::kWalkSpeed;
                bot->_wallCheckerViewRadius = RigNumbers::kWallCheckerViewRadius;
                bot->_isBotActive = true;
                bot->_isBot = true;
                bot->_healthCounterParent = counterParent;
                bot->_healthCounter = counter;
                return bot;
            }};
}

Template<Destructible> SnowmanTemplate() {
    return {"Snowman", [](Node& root) {
                root.SetTag("Destructible");
                root.SetLayer(GameLayers::Obstacle);
                auto* main = root.AddComponent<BoxCollider>(Vector3(1.0f, 1.8f, 1.0f), Vector3(0, 0.9f, 0));
                auto* snowman = root.AddComponent<Destructible>();
                snowman->_obstacleType = ObstacleType::Snowman;
                snowman->_mainCollider = main;
                snowman->_hitParticle = Effect(root, "Hit");
                auto ball = [&root](const char* name, float y, float radius) {
                    Node* node = Child(root, name, {0, y, 0});
                    node->SetTag("Destructible");
                    node->SetLayer(GameLayers::Obstacle);
                    auto* collider = node->AddComponent<SphereCollider>(radius);
                    auto* piece = node->AddComponent<Destructible>();
                    piece->_obstacleType = ObstacleType::SnowBallFromSnowman;
                    piece->_isActivate = false;
                    piece->_mainCollider = collider;
                    return node;
                };
                snowman->_bottomSnowBall = ball("Bottom", 0.45f, 0.45f);
                snowman->_middleSnowBall = ball("Middle", 1.1f, 0.33f);
                snowman->_topSnowBall = ball("Top", 1.6f, 0.22f);
                snowman->_transformForMiddleNowBall = Child(root, "MiddleLanding", {-0.9f, 0, 0.3f});
                snowman->_transformForTopNowBall = Child(root, "TopLanding", {0.9f, 0, 0.3f});
                return snowman;
            }};
}

Template<Destructible> SnowWallTemplate() {
    return {"SnowWall", [](Node& root) {
                root.SetTag("Destructible");
                root.SetLayer(GameLayers::Obstacle);
                auto* main = root.AddComponent<BoxCollider>(Vector3(2.0f, 1.2f, 0.4f), Vector3(0, 0.6f, 0));
                auto* wall = root.AddComponent<Destructible>();
                wall->_obstacleType = ObstacleType::SnowWall;
                wall->_mainCollider = main;
                wall->_hitParticle = Effect(root, "Hit");
                wall->_force = 40;
                for (int i = 0; i < 4; ++i) {
                    Node* piece = Child(root, "Piece", {-0.75f + 0.5f * static_cast<float>(i), 0.6f, 0});
                    piece->SetLayer(GameLayers::Obstacle);
                    auto* body = piece->AddComponent<RigidBody>();
                    body->SetKinematic(true);
                    body->SetMass(2);
                    piece->AddComponent<BoxCollider>(Vector3(0.45f, 1.1f, 0.35f));
                    wall->_wallPieces.emplace_back(body);
                }
                return wall;
            }};
}

Template<Hole> HoleTemplate() {
    return {
        "Hole", [](Node& root) {
            root.SetTag("Hole");
            root.SetLayer(GameLayers::Obstacle);
            root.AddComponent<BoxCollider>(Vector3(1.4f, 0.4f, 1.4f), Vector3(0, 0.2f, 0))->SetTrigger(true);
            auto* hole = root.AddComponent<Hole>();
            for (int i = 0; i < 2; ++i) {
                Node* ice = Child(root, "Ice", {-0.35f + 0.7f * static_cast<float>(i), 0.02f, 0});
                ice->SetLayer(GameLayers::IgnoreGround);
                auto* body = ice->AddComponent<RigidBody>();
                body->SetKinematic(true);
                ice->AddComponent<BoxCollider>(Vector3(0.65f, 0.04f, 1.3f));
                hole->_icesRb.emplace_back(body);
            }
            return hole;
        }};
}

Template<PickUp> PickupTemplate(bool key) {
    return {key ? "Key" : "Coin", [key](Node& root) {
                Node* model = Child(root, "Model");
                model->AddComponent<MeshRenderer>(PrimitiveType::Cylinder, Color{1, 0.8f, 0.1f, 1});
                root.SetTag(key ? "Key" : "Coin");
                root.SetLayer(GameLayers::Pickup);
                auto* collider = root.AddComponent<SphereCollider>(0.4f);
                collider->SetTrigger(true);
                auto* pickup = root.AddComponent<PickUp>();
                pickup->_speed = 4;
                pickup->_particleSystem = Effect(root, "Burst");
                pickup->_collider = collider;
                pickup->_shadow = Child(root, "Shadow");
                return pickup;
            }};
}

Template<Node> EnvironmentTemplate(int setting) {
    return {"Environment " + std::to_string(setting), [](Node& root) {
                Child(root, "Prop", {5.5f, 0, 9})->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{});
                return &root;
            }};
}

}  // namespace GameTesting
