// physics_step: one physics step of a match-sized world (nine rag dolls, forty snowballs in flight,
// thirty loose obstacle pieces, a walled static field) through our layer, against the same bodies in a
// bare Bullet world driven directly. Each run is 10,000 steps; the p99 of a step is a counter.
// snowball_spawn: the same step with a throw in it: the ball held in a running doll's hand before is
// gone and a new one is made there (a kinematic trigger), against the bare world removing one body and
// adding another at the hand.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ragdoll_builder.h"
#include "platform/physics/rigid_body.h"

namespace {

using namespace Platform;

// Both benchmark loops run exactly this many iterations, which is 200 s of world time at 0.02 s a
// step. The sample vectors reserve the same number, so they never grow inside a loop.
constexpr int kSteps = 10000;
constexpr int kDolls = 9;
constexpr int kAliveDolls = 6;  // driven by their model; the other three lie as dynamic dolls
constexpr int kSnowballs = 40;
constexpr int kPieces = 30;
constexpr int kKickEvery = 250;  // pieces and fallen dolls are kicked awake every five seconds
constexpr float kDt = 0.02f;

// ---- the scene, described once for both worlds -------------------------------------------------------

struct StaticBox {
    // The position is the box's centre and the size its full edge lengths. The ground, one high at
    // y -0.5, therefore has its top at y 0.
    Vector3 position, size;
    bool trigger;
    int layer;
};

// The walls' inner faces stand at x = ±8 and z = ±15: a side wall centred at -8.5 and one thick
// ends at -8.
std::vector<StaticBox> Field(int groundLayer, int wallLayer, int fieldLayer) {
    std::vector<StaticBox> f = {
        {{0, -0.5f, 0}, {16, 1, 30}, false, groundLayer},
        {{-8.5f, 1, 0}, {1, 2, 30}, false, wallLayer},
        {{8.5f, 1, 0}, {1, 2, 30}, false, wallLayer},
        {{0, 1, -15.5f}, {16, 2, 1}, false, wallLayer},
        {{0, 1, 15.5f}, {16, 2, 1}, false, wallLayer},
        {{0, 0.05f, 7.5f}, {16, 0.1f, 15}, true, fieldLayer},  // the enemy half, for the drag ray
        {{-3, 0, -5}, {1.5f, 0.2f, 1.5f}, true, 0},            // holes
        {{3, 0, -6}, {1.5f, 0.2f, 1.5f}, true, 0},
    };
    // They stand at x -5, -3, -1, 1, 3 and 5, alternating between z -3 and 3. Half their height is
    // 0.6, so they rest exactly on the ground.
    for (int i = 0; i < 6; ++i)  // snow walls and snowmen standing on both halves
        f.push_back({{-5.0f + 2.0f * float(i), 0.6f, i % 2 ? 3.0f : -3.0f}, {1.2f, 1.2f, 0.4f}, false, 0});
    return f;
}

Vector3 DollHome(int i) {
    return {-6.0f + 1.5f * float(i), 0, i % 2 ? 6.0f : -6.0f};
}

// Where a running doll's model stands at a step, and which way it faces.
void DollPose(int i, int step, Vector3& position, Quaternion& rotation) {
    // The pose depends on nothing but the doll and the step, so both worlds drive their dolls
    // along the same path. Each wanders up to 1.5 from its home and turns 60 degrees a second; the
    // term in i keeps the dolls out of phase.
    const float t = float(step) * kDt;
    position =
        DollHome(i) + Vector3(std::sin(t * 1.3f + float(i)) * 1.5f, 0, std::cos(t * 1.1f + float(i)) * 1.5f);
    rotation = EulerDegrees(0, t * 60.0f + float(i) * 40.0f, 0);
}

// Gives the same start for the same ball each time, for the first throw and for every later one.
// Ball 7 starts at z 10 with 4 up and 14 towards negative z; under a gravity of 9.81 it passes y
// -1 after about 1.2 s, near z -6.7.
void Launch(int i, Vector3& position, Vector3& velocity) {
    const bool player = i % 2 == 0;
    position = {-7.0f + 0.35f * float(i), 1.2f, player ? -10.0f : 10.0f};
    velocity = {0.3f * std::sin(float(i)), 2.0f + float(i % 5), player ? 14.0f : -14.0f};
}

// Balls are triggers, so the ground and walls do not stop them: a throw ends once the ball has
// sunk a unit below the ground's top or is a unit past a wall's inner face.
bool Landed(const Vector3& p) {
    return p.y < -1.0f || std::abs(p.z) > 16.0f || std::abs(p.x) > 9.0f;
}

// Six columns of five cubes. Piece 8 is in column 2, layer 1: x -1.6, y 0.55, z -1.5. Six is even,
// so a column's pieces share one z; layers 0.35 apart leave 0.05 between cubes of 0.3.
Vector3 PieceHome(int i) {
    return {-4.0f + 1.2f * float(i % 6), 0.2f + 0.35f * float(i / 6), i % 2 ? 1.5f : -1.5f};
}
// The round is the step number, so the kicks vary but repeat exactly in both worlds. The upward
// part is fixed at 2.5, so the vector is never zero and Push can normalise it.
Vector3 Kick(int i, int round) {
    return {std::sin(float(i + round)) * 1.5f, 2.5f, std::cos(float(i * 3 + round)) * 1.5f};
}
// The death push the game gives a doll's spine: 200 along a unit direction.
Vector3 Push(int i, int round) {
    return glm::normalize(Kick(i, round)) * 200.0f;
}

struct Layers3 {
    int ground, wall, field, ragdoll;
};

// The returned numbers must stay in step with the definitions above them and with the field order
// of Layers3.
Layers3 DefineLayers() {
    Layers::Define(8, "Ground");
    Layers::Define(9, "Wall");
    Layers::Define(10, "EnemyField");
    Layers::Define(11, "Ragdoll");
    return {8, 9, 10, 11};
}

// The scene built with our components; the baseline reads its bodies from the same nodes.
struct OurScene {
    // The vectors run in parallel: dolls[i] hangs under dollRoots[i], and snowballBodies[i] sits
    // on snowballs[i]. The first kAliveDolls dolls are the kinematic ones.
    std::vector<Node*> dollRoots;
    std::vector<Ragdoll> dolls;
    std::vector<Node*> snowballs;
    std::vector<RigidBody*> snowballBodies;
    std::vector<RigidBody*> pieces;
};

// Both benchmarks call this, and the baseline then copies shapes, masses and joints from the
// result, so a change to the scene here reaches both worlds. The exceptions are the masses of
// balls and pieces, which the baseline repeats as numbers.
OurScene BuildScene(const Layers3& layers) {
    OurScene s;
    for (const StaticBox& b : Field(layers.ground, layers.wall, layers.field)) {
        Node* n = CreateNode("Static");
        n->SetPosition(b.position);
        n->SetLayer(b.layer);
        n->AddComponent<BoxCollider>(b.size)->SetTrigger(b.trigger);
    }
    for (int i = 0; i < kDolls; ++i) {
        Node* root = CreateNode("Fighter");
        Vector3 p;
        Quaternion r;
        // The step 0 pose is set before the doll is built; the baseline later measures each bone's
        // offset from the root in this same pose.
        DollPose(i, 0, p, r);
        root->SetPositionAndRotation(p, r);
        // The model hangs under the root, so moving the root alone carries the whole running doll.
        Node* model = CreateNode("Model", root);
        RagdollOptions options;
        options.layer = layers.ragdoll;
        options.kinematic = i < kAliveDolls;
        s.dollRoots.push_back(root);
        s.dolls.push_back(RagdollBuilder::Build(*model, options));
    }
    for (int i = 0; i < kSnowballs; ++i) {
        Node* n = CreateNode("SnowBall");
        Vector3 p, v;
        Launch(i, p, v);
        n->SetPosition(p);
        auto* rb = n->AddComponent<RigidBody>();
        rb->SetMass(0.2f);
        n->AddComponent<SphereCollider>(0.15f)->SetTrigger(true);
        rb->SetVelocity(v);
        s.snowballs.push_back(n);
        s.snowballBodies.push_back(rb);
    }
    for (int i = 0; i < kPieces; ++i) {
        Node* n = CreateNode("Piece");
        n->SetPosition(PieceHome(i));
        auto* rb = n->AddComponent<RigidBody>();
        rb->SetMass(0.5f);
        n->AddComponent<BoxCollider>(Vector3(0.3f));
        s.pieces.push_back(rb);
    }
    return s;
}

// ---- ours --------------------------------------------------------------------------------------------

double P99(std::vector<double>& times) {
    // Sorts the caller's samples in place. With 10,000 of them it returns index 9900, which leaves
    // 99 samples at or above it.
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, size_t(double(times.size()) * 0.99))];
}

// Times everything a step needs, from moving the dolls to the physics step itself. It calls the
// physics system directly rather than ticking the engine, so no other system's work enters the
// figure. With spawn set, each step also replaces the ball in the first doll's hand.
void PhysicsStepOurs(benchmark::State& state, bool spawn) {
    LogCapture quiet;
    Engine engine;
    PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();
    const Layers3 layers = DefineLayers();
    for (int l = 0; l < 32; ++l) world.IgnoreLayerCollision(layers.field, l);  // only the drag ray sees it
    OurScene s = BuildScene(layers);
    std::vector<double> times;
    times.reserve(kSteps);
    int step = 0;
    Node* held = nullptr;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Counting starts at 1: the scene was built in the pose of step 0, and the first kick
        // comes at step 250, not on the first iteration.
        ++step;
        for (int i = 0; i < kAliveDolls; ++i) {
            Vector3 p;
            Quaternion r;
            DollPose(i, step, p, r);
            s.dollRoots[size_t(i)]->SetPositionAndRotation(p, r);
        }
        if (spawn) {
            // The first step has no ball to remove; from then on each step pays for one removal
            // and one creation.
            if (held) DestroyImmediate(held);
            held = CreateNode("SnowBall", s.dolls[0].rightHand);
            auto* rb = held->AddComponent<RigidBody>();
            rb->SetMass(0.2f);
            rb->SetKinematic(true);
            held->AddComponent<SphereCollider>(0.15f)->SetTrigger(true);
        }
        // Throwing a landed ball again at once keeps all forty in flight, so the load stays even
        // over the run.
        for (int i = 0; i < kSnowballs; ++i)
            if (Landed(s.snowballs[size_t(i)]->Position())) {
                Vector3 p, v;
                Launch(i, p, v);
                s.snowballs[size_t(i)]->SetPosition(p);
                // Moving the ball does not replace its speed; without this it would start again
                // with the velocity it fell with.
                s.snowballBodies[size_t(i)]->SetVelocity(v);
            }
        if (step % kKickEvery == 0) {
            // A velocity change ignores mass, while the dolls' push below is an impulse, which the
            // spine's mass divides. The baseline has to reproduce both.
            for (int i = 0; i < kPieces; ++i)
                s.pieces[size_t(i)]->AddForce(Kick(i, step), ForceMode::VelocityChange);
            for (int i = kAliveDolls; i < kDolls; ++i)
                s.dolls[size_t(i)].spineBody->AddForce(Push(i, step), ForceMode::Impulse);
        }
        world.OnPhysicsStep(kDt);
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["p99_us"] = P99(times);
}

// ---- the bare Bullet world ---------------------------------------------------------------------------

struct Bare {
    // Owns the Bullet world and all it refers to, as Bullet keeps plain pointers. The order of the
    // members matters: the world is built from the four before it, and the shapes outlive the
    // bodies that use them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    // Bodies, statics and joints are declared after the world and so are destroyed before it;
    // taking them out first keeps the world from holding dead pointers. Joints go first because
    // they refer to bodies.
    ~Bare() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
    }

    // Makes a new shape for each call and keeps it in shapes, so the returned pointer is good for
    // as long as this object lives. Anything that is neither box nor sphere is read as a capsule.
    btCollisionShape* ShapeOf(const Collider& c) {
        const Vector3 s = glm::abs(c.GetNode().LossyScale());
        btCollisionShape* shape = nullptr;
        if (c.Shape() == ColliderShape::Box) {
            // Bullet takes half extents: a piece of 0.3 becomes 0.15 each way.
            const Vector3 h = static_cast<const BoxCollider&>(c).Size() * s * 0.5f;
            auto* box = new btBoxShape(btVector3(h.x, h.y, h.z));
            // The margin is Bullet's usual 0.04 unless the box is thinner than 0.16. The enemy
            // half, 0.1 high, has a half height of 0.05 and gets 0.025, so the margin never
            // swallows the box.
            box->setMargin(std::min(0.04f, std::min(h.x, std::min(h.y, h.z)) * 0.5f));
            shape = box;
        } else if (c.Shape() == ColliderShape::Sphere) {
            shape = new btSphereShape(static_cast<const SphereCollider&>(c).Radius() * s.x);
        } else {
            const auto& cap = static_cast<const CapsuleCollider&>(c);
            const float r = cap.Radius() * s.x;
            // Bullet's capsule height runs between the centres of its two caps: a total of 1 with
            // radius 0.2 gives 0.6. A capsule shorter than its caps is held at 0, which is a
            // sphere.
            shape = new btCapsuleShape(r, std::max(cap.Height() * s.y - 2 * r, 0.0f));
        }
        shapes.emplace_back(shape);
        return shape;
    }
};

// The node's world position and rotation without its scale, which ShapeOf has already put into the
// sizes.
btTransform Frame(const Node& n) {
    const Quaternion q = glm::normalize(n.Rotation());
    const Vector3 p = n.Position();
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

// A Bullet body's origin is the centre of its shape, so the origin moves from the node to the
// collider's centre; the rotation stays the node's.
btTransform CentreFrame(const Collider& c) {
    const Vector3 p = c.GetNode().TransformPoint(c.Center());
    btTransform t = Frame(c.GetNode());
    t.setOrigin(btVector3(p.x, p.y, p.z));
    return t;
}

void PhysicsStepBaseline(benchmark::State& state, bool spawn) {
    LogCapture quiet;
    Engine engine;  // no physics world: the nodes only describe the scene
    const Layers3 layers = DefineLayers();
    OurScene s = BuildScene(layers);
    Bare bare;
    bare.world.setGravity(btVector3(0, -9.81f, 0));
    // The same two settings our layer uses, so the pair measures the layer and not Bullet's tuning:
    // static objects sleep as Bullet's own static bodies do, and only active objects refresh bounds.
    bare.world.setForceUpdateAllAabbs(false);

    // Static field, straight from the nodes; the enemy half joins no pair.
    std::vector<Collider*> all;
    for (Node* root : engine.ActiveScene().RootNodes())
        if (root->Name() == "Static") root->GetComponents<Collider>(all);
    for (Collider* c : all) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(bare.ShapeOf(*c));
        o->setWorldTransform(CentreFrame(*c));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (c->IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        const bool field = c->GetNode().Layer() == layers.field;
        // A mask of 0 pairs the enemy half with nothing. The others leave out the static group, so
        // static boxes are never tested against each other.
        bare.world.addCollisionObject(
            o.get(), btBroadphaseProxy::StaticFilter,
            field ? 0 : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // Adding the object has already computed its bounds, and it never moves, so it can sleep
        // without their going stale.
        o->forceActivationState(ISLAND_SLEEPING);
        bare.statics.push_back(std::move(o));
    }

    // Copies one collider into a Bullet body at the collider's centre. The body belongs to
    // bare.bodies; callers get a borrowed pointer.
    auto addBody = [&](const Collider& c, float mass, bool kinematic, bool trigger) {
        btCollisionShape* shape = bare.ShapeOf(c);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) shape->calculateLocalInertia(mass, inertia);
        // Kinematic bodies get mass 0 and no inertia, so forces do not move them. With no motion
        // state, Bullet takes the starting pose from the info itself.
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, nullptr, shape, inertia);
        info.m_startWorldTransform = CentreFrame(c);
        auto body = std::make_unique<btRigidBody>(info);
        int flags = body->getCollisionFlags();
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // The flags must be set before the body is added, because Bullet chooses its collision
        // group from them at that moment.
        body->setCollisionFlags(flags);
        bare.world.addRigidBody(body.get());
        // Bullet puts a body of mass 0 to sleep when it is added. A sleeping one would not have
        // its bounds refreshed as the doll moves, given the setting above.
        if (kinematic) body->setActivationState(DISABLE_DEACTIVATION);
        bare.bodies.push_back(std::move(body));
        return bare.bodies.back().get();
    };

    // Dolls: one body per bone, joints with the same frames and limits; running dolls keep each bone's
    // pose relative to the model and are moved as a whole.
    struct Driven {
        int doll;
        btRigidBody* body;
        btTransform local;  // relative to the doll's root
    };
    std::vector<Driven> driven;
    std::vector<btRigidBody*> spines(kDolls, nullptr);
    for (int d = 0; d < kDolls; ++d) {
        const bool kinematic = d < kAliveDolls;
        // Pairs each of our bodies with its copy, for this doll alone. Joints wait for a second
        // pass because both of their ends must exist first.
        std::vector<std::pair<RigidBody*, btRigidBody*>> map;
        for (RigidBody* rb : s.dolls[size_t(d)].bodies) {
            const Collider* c = rb->GetNode().GetComponent<Collider>();
            btRigidBody* body = addBody(*c, rb->Mass(), kinematic, false);
            body->setDamping(0, 0.4f);
            map.push_back({rb, body});
            // Taken in the pose of step 0, this offset is later multiplied by the root's new pose.
            // Doll 0 starts unrotated at (-6, 0, -4.5), so a bone centred at (-6, 1, -4.5) would
            // keep the offset (0, 1, 0).
            if (kinematic)
                driven.push_back({d, body, Frame(*s.dollRoots[size_t(d)]).inverse() * CentreFrame(*c)});
            if (rb == s.dolls[size_t(d)].spineBody) spines[size_t(d)] = body;
        }
        for (auto [rb, body] : map) {
            const Joint* j = rb->GetNode().GetComponent<Joint>();
            // A bone without a joint is only the far end of others' joints.
            if (!j) continue;
            // The connected body must be one of this doll's own: the result is dereferenced below
            // without a check.
            btRigidBody* other = nullptr;
            for (auto [orb, obody] : map)
                if (orb == j->ConnectedBody()) other = obody;
            const Node& na = rb->GetNode();
            const Vector3 axis = glm::normalize(na.Rotation() * j->Axis());
            // Bullet turns a hinge about its frame's Z axis and twists a cone about X, so the
            // frame is rotated to bring that axis onto the joint's.
            const Vector3 from = j->Kind() == JointKind::Hinge ? Vector3(0, 0, 1) : Vector3(1, 0, 0);
            const Quaternion turn = glm::rotation(from, axis);
            const Vector3 anchor = na.TransformPoint(j->Anchor());
            const btTransform world(btQuaternion(turn.x, turn.y, turn.z, turn.w),
                                    btVector3(anchor.x, anchor.y, anchor.z));
            // One world frame is expressed in both bodies, so the two halves coincide at the start
            // and the limits count from the pose the doll was built in.
            const btTransform fa = body->getWorldTransform().inverse() * world;
            const btTransform fb = other->getWorldTransform().inverse() * world;
            constexpr float rad = SIMD_PI / 180.0f;
            btTypedConstraint* c = nullptr;
            if (j->Kind() == JointKind::ConeTwist) {
                const auto* cj = static_cast<const ConeTwistJoint*>(j);
                auto* cone = new btConeTwistConstraint(*body, *other, fa, fb);
                cone->setLimit(cj->SwingSpan1() * rad, cj->SwingSpan2() * rad, cj->TwistSpan() * rad);
                c = cone;
            } else {
                const auto* hj = static_cast<const HingeJoint*>(j);
                auto* hinge = new btHingeConstraint(*body, *other, fa, fb);
                hinge->setLimit(hj->LowerLimit() * rad, hj->UpperLimit() * rad);
                c = hinge;
            }
            bare.joints.emplace_back(c);
            // The true turns off collision between the two linked bones, which would otherwise
            // push each other apart where they overlap.
            bare.world.addConstraint(c, true);
        }
    }
    std::vector<btRigidBody*> balls, pieces;
    for (int i = 0; i < kSnowballs; ++i) {
        // The mass repeats the one BuildScene gives its balls, as the pieces' 0.5 below does;
        // change them together.
        btRigidBody* b = addBody(*s.snowballs[size_t(i)]->GetComponent<Collider>(), 0.2f, false, true);
        Vector3 p, v;
        Launch(i, p, v);
        b->setLinearVelocity(btVector3(v.x, v.y, v.z));
        balls.push_back(b);
    }
    for (int i = 0; i < kPieces; ++i)
        pieces.push_back(
            addBody(*s.pieces[size_t(i)]->GetNode().GetComponent<Collider>(), 0.5f, false, false));

    // The held ball: a kinematic trigger at the first doll's hand.
    btSphereShape ballShape(0.15f);
    // The hand's offset from the doll's root, fixed because a running doll moves as one piece.
    const btTransform handLocal = Frame(*s.dollRoots[0]).inverse() * Frame(*s.dolls[0].rightHand);
    std::unique_ptr<btRigidBody> held;

    std::vector<double> times;
    times.reserve(kSteps);
    int step = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ++step;
        btTransform roots[kAliveDolls];
        for (int i = 0; i < kAliveDolls; ++i) {
            Vector3 p;
            Quaternion r;
            DollPose(i, step, p, r);
            roots[i] = btTransform(btQuaternion(r.x, r.y, r.z, r.w), btVector3(p.x, p.y, p.z));
        }
        for (const Driven& k : driven) k.body->setWorldTransform(roots[k.doll] * k.local);
        if (spawn) {
            // The old ball has to leave the world before the assignment below deletes it. All the
            // balls share one shape, so a spawn costs a body and not a shape.
            if (held) bare.world.removeRigidBody(held.get());
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &ballShape);
            info.m_startWorldTransform = roots[0] * handLocal;
            held = std::make_unique<btRigidBody>(info);
            held->setCollisionFlags(held->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
            bare.world.addRigidBody(held.get());
            held->setActivationState(DISABLE_DEACTIVATION);
        }
        for (int i = 0; i < kSnowballs; ++i) {
            const btVector3& o = balls[size_t(i)]->getWorldTransform().getOrigin();
            if (Landed(Vector3(o.x(), o.y(), o.z()))) {
                Vector3 p, v;
                Launch(i, p, v);
                balls[size_t(i)]->setWorldTransform(
                    btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
                balls[size_t(i)]->setLinearVelocity(btVector3(v.x, v.y, v.z));
                // Setting a pose or velocity does not wake a Bullet body, nor does an impulse,
                // hence this call here and after the kicks.
                balls[size_t(i)]->activate(true);
            }
        }
        if (step % kKickEvery == 0) {
            for (int i = 0; i < kPieces; ++i) {
                const Vector3 k = Kick(i, step);
                // The impulse is the kick times the piece's mass of 0.5, so 2.5 upward becomes
                // 1.25 and changes the speed by 2.5, as the velocity change does in our world.
                pieces[size_t(i)]->applyCentralImpulse(btVector3(k.x, k.y, k.z) * 0.5f);
                pieces[size_t(i)]->activate(true);
            }
            for (int i = kAliveDolls; i < kDolls; ++i) {
                const Vector3 k = Push(i, step);
                spines[size_t(i)]->applyCentralImpulse(btVector3(k.x, k.y, k.z));
                spines[size_t(i)]->activate(true);
            }
        }
        // With no substeps allowed, Bullet takes exactly one step of the given length, with no
        // leftover time carried over.
        bare.world.stepSimulation(kDt, 0, kDt);
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // The last held ball is not in bare.bodies, so the destructor would not take it out, and it is
    // destroyed before the world.
    if (held) bare.world.removeRigidBody(held.get());
    state.counters["p99_us"] = P99(times);
}

}  // namespace

// The fixed iteration count gives both sides of a pair the same steps and the same forty rounds of
// kicks.
BENCHMARK_CAPTURE(PhysicsStepOurs, step, false)
    ->Name("physics_step/ours")
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PhysicsStepBaseline, step, false)
    ->Name("physics_step/baseline")
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);
// The same two functions with the spawn switched on; the difference from physics_step is the cost
// of replacing the held ball.
BENCHMARK_CAPTURE(PhysicsStepOurs, spawn, true)
    ->Name("snowball_spawn/ours")
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PhysicsStepBaseline, spawn, true)
    ->Name("snowball_spawn/baseline")
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);
