// RigidBody: settings and forces, applied to the Bullet body (rebuilt first when a setting changed).
#include "platform/physics/rigid_body.h"

#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace Platform {
namespace {

PhysicsWorldImpl* WorldImpl() {
    static bool warned = false;
    return CurrentWorldImpl("A rigid body", warned);
}

}  // namespace

void RigidBody::Changed() {
    if (_id >= 0)
        if (auto* w = WorldImpl()) w->BodyChanged(*this);
}

void RigidBody::SetMass(float mass) {
    _mass = mass > 0 ? mass : 1e-4f;
    Changed();
}

void RigidBody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity) return;
    _useGravity = useGravity;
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

void RigidBody::SetFreezeRotation(bool freeze) {
    if (_freezeRotation == freeze) return;
    _freezeRotation = freeze;
    Changed();
}

Vector3 RigidBody::Velocity() const {
    if (_id < 0) return _velocity;
    auto* w = WorldImpl();
    if (!w) return _velocity;
    const BodyEntry& e = w->bodies[size_t(_id)];
    if (e.dirty || !e.inWorld) return _isKinematic ? Vector3(0.0f) : _velocity;
    return ToVec(e.body->getLinearVelocity());
}

void RigidBody::SetVelocity(const Vector3& velocity) {
    if (_isKinematic) return;
    _velocity = velocity;
    if (_id < 0) return;
    auto* w = WorldImpl();
    if (!w) return;
    BodyEntry& e = w->bodies[size_t(_id)];
    if (e.dirty || !e.inWorld) return;  // handed over when the body is rebuilt
    e.body->setLinearVelocity(ToBt(velocity));
    e.body->activate(true);
}

Vector3 RigidBody::AngularVelocity() const {
    if (_id < 0) return _angularVelocity;
    auto* w = WorldImpl();
    if (!w) return _angularVelocity;
    const BodyEntry& e = w->bodies[size_t(_id)];
    if (e.dirty || !e.inWorld) return _isKinematic ? Vector3(0.0f) : _angularVelocity;
    return ToVec(e.body->getAngularVelocity());
}

void RigidBody::SetAngularVelocity(const Vector3& velocity) {
    if (_isKinematic) return;
    _angularVelocity = velocity;
    if (_id < 0) return;
    auto* w = WorldImpl();
    if (!w) return;
    BodyEntry& e = w->bodies[size_t(_id)];
    if (e.dirty || !e.inWorld) return;
    e.body->setAngularVelocity(ToBt(velocity));
    e.body->activate(true);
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
    const BodyEntry& e = w->bodies[size_t(_id)];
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
    if (auto* w = WorldImpl()) w->AddBody(*this);
}

void RigidBody::OnDisable() {
    if (_id < 0) return;
    if (auto* w = WorldImpl()) w->RemoveBody(*this);
}

}  // namespace Platform
