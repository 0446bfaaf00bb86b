// RigidBody: settings and forces, applied to the Bullet body (rebuilt first when a setting changed).
#include "platform/physics/rigid_body.h"

#include <algorithm>

#include "platform/engine/first_time.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace Platform {
namespace {

// Turns a component's settings, velocities and forces into changes on its Bullet body. Setters
// store the value and mark the body's entry dirty, and the next sync or ReadyBody call rebuilds
// from the stored fields. Velocities go straight to Bullet when the entry is clean and in the
// world; otherwise they wait in the component. Forces have no such storage, so they bring the body
// up to date first and are lost if it is not in the world. An _id of -1 means unregistered.
struct NoWorldWarning {};

PhysicsWorldImpl* WorldImpl() {
    return CurrentWorldImpl("A rigid body", &FirstTimeInEngine<NoWorldWarning>);
}

}  // namespace

// Does nothing before registration: AddBody marks its new entry dirty, so the first build reads
// the stored settings anyway.
void RigidBody::Changed() {
    if (_id >= 0)
        if (auto* w = WorldImpl()) w->BodyChanged(*this);
}

void RigidBody::SetMass(float mass) {
    // Bullet treats zero mass as static, so zero and negative values become 1e-4.
    _mass = mass > 0 ? mass : 1e-4f;
    Changed();
}

void RigidBody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
    Changed();
}

void RigidBody::SetGravityScale(float scale) {
    if (_gravityScale == scale) return;
    _gravityScale = scale;
    Changed();
}

void RigidBody::SetDrag(float drag) {
    _drag = drag < 0 ? 0 : drag;
    Changed();
}

void RigidBody::SetAngularDrag(float drag) {
    _angularDrag = drag < 0 ? 0 : drag;
    Changed();
}

void RigidBody::SetKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    Changed();
}

void RigidBody::SetDetectCollisions(bool detect) {
    if (_detectCollisions == detect) return;
    _detectCollisions = detect;
    Changed();
}

void RigidBody::SetSleepDelay(float seconds) {
    // RebuildBody divides by this delay, so it must stay above zero: 0 becomes 0.02 and 5 becomes
    // 2.
    const float delay = std::clamp(seconds, 0.02f, kDefaultSleepDelay);
    if (_sleepDelay == delay) return;
    _sleepDelay = delay;
    Changed();
}

void RigidBody::SetFreezeRotation(bool freeze) {
    if (_freezeRotation == freeze) return;
    _freezeRotation = freeze;
    Changed();
}

namespace {

// Where a velocity lives now: in Bullet's body while it is built as it stands, or built dynamic and
// waiting for a rebuild with no newer value set; in the component's own field otherwise.
const btRigidBody* BodyHoldingVelocity(int id, bool pending) {
    if (id < 0 || pending) return nullptr;
    auto* w = WorldImpl();
    if (!w) return nullptr;
    const BodyEntry& e = w->BodyAt(id);
    // The entry's kinematic flag describes the last build, so a dynamic body just switched to
    // kinematic still reports Bullet's velocity until it is rebuilt.
    return e.inWorld && (!e.dirty || !e.kinematic) ? e.body.get() : nullptr;
}

// Unlike ReadyBody this never rebuilds; null tells the caller to keep the value in the component.
btRigidBody* ReadyToSet(int id) {
    if (id < 0) return nullptr;
    auto* w = WorldImpl();
    if (!w) return nullptr;
    BodyEntry& e = w->BodyAt(id);
    return e.dirty || !e.inWorld ? nullptr : e.body.get();
}

}  // namespace

Vector3 RigidBody::Velocity() const {
    if (const btRigidBody* body = BodyHoldingVelocity(_id, _velocityPending))
        return ToVec(body->getLinearVelocity());
    return _isKinematic ? Vector3(0.0f) : _velocity;
}

void RigidBody::SetVelocity(const Vector3& velocity) {
    if (_isKinematic) return;
    if (btRigidBody* body = ReadyToSet(_id)) {
        body->setLinearVelocity(ToBt(velocity));
        // Bullet does not move a sleeping body, so the new velocity needs it awake.
        body->activate(true);
        return;
    }
    // After SetMass and then SetVelocity (3,0,0), the entry is dirty: the value waits here, and
    // the flag makes the rebuild prefer it to Bullet's old velocity.
    _velocity = velocity;
    _velocityPending = _id >= 0;  // handed over when the body is (re)built
}

Vector3 RigidBody::AngularVelocity() const {
    if (const btRigidBody* body = BodyHoldingVelocity(_id, _angularVelocityPending))
        return ToVec(body->getAngularVelocity());
    return _isKinematic ? Vector3(0.0f) : _angularVelocity;
}

void RigidBody::SetAngularVelocity(const Vector3& velocity) {
    if (_isKinematic) return;
    if (btRigidBody* body = ReadyToSet(_id)) {
        body->setAngularVelocity(ToBt(velocity));
        body->activate(true);
        return;
    }
    _angularVelocity = velocity;
    // Flagged apart from the linear velocity, so setting only the spin lets the rebuild keep
    // Bullet's linear motion.
    _angularVelocityPending = _id >= 0;
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    if (_id < 0 || _isKinematic) return;
    auto* w = WorldImpl();
    btRigidBody* body = w ? w->ReadyBody(_id) : nullptr;
    if (!body) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so multiplying cancels it: mass 4 and acceleration 3 give
            // force 12.
            body->applyCentralForce(f * btScalar(_mass));
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            body->applyCentralImpulse(f * btScalar(_mass));
            break;
    }
    body->activate(true);
}

void RigidBody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (_id < 0 || _isKinematic) return;
    auto* w = WorldImpl();
    btRigidBody* body = w ? w->ReadyBody(_id) : nullptr;
    if (!body) return;
    // The arm starts at the centre of mass, which a single off-centre collider shifts away from
    // the node's origin.
    const btVector3 rel = ToBt(worldPoint) - body->getCenterOfMassPosition();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            body->applyForce(f * btScalar(_mass), rel);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            body->applyImpulse(f * btScalar(_mass), rel);
            break;
    }
    body->activate(true);
}

bool RigidBody::IsSleeping() const {
    if (_id < 0 || _isKinematic) return false;
    auto* w = WorldImpl();
    if (!w) return false;
    const BodyEntry& e = w->BodyAt(_id);
    // A dirty body counts as awake.
    return e.inWorld && !e.dirty && !e.body->isActive();
}

void RigidBody::WakeUp() {
    if (_id < 0) return;
    if (auto* w = WorldImpl())
        if (btRigidBody* body = w->ReadyBody(_id)) body->activate(true);
}

Vector3 RigidBody::Position() const {
    return GetNode().Position();
}

void RigidBody::OnEnable() {
    // Only registers the body; Bullet receives it at a later sync or ReadyBody call.
    if (auto* w = WorldImpl()) w->AddBody(*this);
}

void RigidBody::OnDisable() {
    if (_id < 0) return;
    // RemoveBody hands a dynamic body's velocities back to the component, so enabling it again
    // resumes its motion.
    if (auto* w = WorldImpl()) w->RemoveBody(*this);
}

}  // namespace Platform
