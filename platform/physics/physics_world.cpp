// PhysicsWorld: settings, the physics step and teardown of the Bullet world.
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/profile.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/world_impl.h"

namespace Platform {

// Runs the Bullet world one physics step at a time: pending changes are synced in, Bullet steps,
// sleep timers are adjusted, results are written back, then contacts are collected and dispatched.
// Settings live in the implementation object, and a layer change marks everything dirty for the
// next sync. When there is no world this function returns null, and firstTime is asked only then,
// so the caller decides which misses log the warning.
PhysicsWorldImpl* CurrentWorldImpl(const char* what, bool (*firstTime)()) {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) {
        if (firstTime()) Log::Warning(std::string(what) + " was enabled in an engine without a PhysicsWorld");
        return nullptr;
    }
    return &w->Impl();
}

PhysicsWorldImpl::PhysicsWorldImpl() {
    // All bits set: every layer starts out colliding with every other and with itself.
    matrix.fill(~0u);
    world.setGravity(ToBt(gravity));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static colliders update their bounds themselves when their node moves.
    world.setForceUpdateAllAabbs(false);
    castObject.setCollisionShape(&castBox);
    touching.reserve(256);
    previous.reserve(256);
    events.reserve(512);
    scratchHits.reserve(64);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Joints go first because a Bullet constraint refers to its bodies, which must still exist
    // when it is removed.
    for (size_t i = 0; i < joints.size(); ++i)
        if (joints[i].alive) {
            RemoveJointConstraint(int(i));
            joints[i].component->_id = -1;
        }
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].alive) {
            RemoveBodyFromWorld(int(i));
            bodies[i].component->_id = -1;
        }
    for (auto& c : colliders)
        if (c.alive) {
            RemoveOwnObject(c);
            c.component->_id = -1;
        }
    // Nodes can outlive the world, so each one still mirrored is told to stop reporting to it.
    for (NodeMirror& m : mirrors)
        if (m.node) m.node->Watch(nullptr, -1);
}

void PhysicsWorldImpl::Step(float dt) {
    if (dt != fixedDt) {
        fixedDt = dt;
        MarkAllDirty();  // drag is expressed per step
    }
    Sync(false);
    // With zero substeps Bullet advances by exactly dt in a single step instead of saving up time
    // for fixed ones.
    world.stepSimulation(dt, 0, dt);
    ++stepCount;
    HastenSleep(dt);
    MarkActiveBoundsFresh();
    WriteBack();
    CollectContacts();
    DispatchEvents();
}

void PhysicsWorldImpl::HastenSleep(float dt) {
    // Bullet counts one delay for every body (its own two seconds); a body that asks for less has its
    // slow time run faster while it stays slow (a reset to zero means it moved).
    for (int id : dynamicOrder) {
        BodyEntry& e = BodyAt(id);
        if (e.sleepHaste <= 0 || !e.alive || !e.inWorld || e.kinematic) continue;
        btRigidBody& body = *e.body;
        const float slow = body.getDeactivationTime();
        // Bullet has already added dt for this step, so the haste comes on top: with dt 0.02 and
        // haste 3 the slow time grows by 0.08 a step, reaching two seconds in about 25 steps
        // instead of 100.
        if (slow > 0 && body.getActivationState() != ISLAND_SLEEPING)
            body.setDeactivationTime(slow + dt * e.sleepHaste);
    }
}

PhysicsWorld::PhysicsWorld()
    : EngineSystem(FrameStage::Physics), _impl(std::make_unique<PhysicsWorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::OnPhysicsStep(float fixedDeltaTime) {
    PLATFORM_PROFILE_SCOPE(BulletStep);
    _impl->Step(fixedDeltaTime);
}

Vector3 PhysicsWorld::Gravity() const {
    return _impl->gravity;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    _impl->gravity = gravity;
    // This must precede the loop, since Bullet can copy the unscaled vector onto its bodies. The
    // loop then restores each body's scale: gravity -10 with scale 0.5 gives -5.
    _impl->world.setGravity(ToBt(gravity));
    for (auto& b : _impl->bodies)
        if (b.alive && b.inWorld && !b.kinematic && b.component->UseGravity())
            b.body->setGravity(ToBt(gravity * b.component->GravityScale()));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    auto& m = _impl->matrix;
    // Both rows change so the matrix stays symmetric: for layers 3 and 5, row 3 loses bit 5 and
    // row 5 loses bit 3. GetIgnoreLayerCollision relies on this when it reads one row only.
    if (ignore) {
        m[size_t(layerA)] &= ~(1u << layerB);
        m[size_t(layerB)] &= ~(1u << layerA);
    } else {
        m[size_t(layerA)] |= 1u << layerB;
        m[size_t(layerB)] |= 1u << layerA;
    }
    _impl->MarkAllDirty();  // pairs are filtered when they form: every object joins again
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !(_impl->matrix[size_t(layerA)] & (1u << layerB));
}

int32_t PhysicsWorld::CollisionMask(int layer) const {
    // An invalid layer collides with nothing here, though GetIgnoreLayerCollision reports false
    // for it.
    return layer < 0 || layer > 31 ? 0 : int32_t(_impl->matrix[size_t(layer)]);
}

bool PhysicsWorld::QueriesHitTriggers() const {
    return _impl->queriesHitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    _impl->queriesHitTriggers = hit;
}

int PhysicsWorld::BodyCount() const {
    // Dead slots stay in the list, so its size would count too many.
    return int(std::count_if(_impl->bodies.begin(), _impl->bodies.end(),
                             [](const BodyEntry& b) { return b.alive; }));
}
int PhysicsWorld::ColliderCount() const {
    return int(std::count_if(_impl->colliders.begin(), _impl->colliders.end(),
                             [](const ColliderEntry& c) { return c.alive; }));
}
PhysicsBuildCounts PhysicsWorld::BuildCounts() const {
    return _impl->built;
}

int PhysicsWorld::JointCount() const {
    // A joint still waiting for a body has no constraint and is not counted, matching
    // Joint::IsActive().
    return int(std::count_if(_impl->joints.begin(), _impl->joints.end(),
                             [](const JointEntry& j) { return j.alive && j.constraint; }));
}

}  // namespace Platform
