// Joints: settings forward to the world, which builds the constraint once both bodies are in it.
#include "platform/physics/joint.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/world_impl.h"

namespace Platform {

// Setters store the new value before calling Changed(), which hands the whole joint to the world.
// A joint with a negative _id is in no world, so its settings just wait in the fields; this also
// lets the constructors call SetLimits safely before OnEnable.
void Joint::Changed() {
    if (_id < 0) return;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Impl().JointChanged(*this);
}

void Joint::SetConnectedBody(RigidBody* body) {
    _connected = Ref<RigidBody>(body);
    Changed();
}

void Joint::SetAnchor(const Vector3& anchor) {
    _anchor = anchor;
    Changed();
}

void Joint::SetAxis(const Vector3& axis) {
    _axis = axis;
    Changed();
}

bool Joint::IsActive() const {
    if (_id < 0) return false;
    PhysicsWorld* w = PhysicsWorld::Current();
    // Being registered is not enough: a joint can hold a slot while its constraint is still null,
    // as when one body is absent.
    return w && w->Impl().JointAt(_id).constraint != nullptr;
}

void Joint::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Impl().AddJoint(*this);
}

void Joint::OnDisable() {
    // The world's destructor resets _id to -1, so a joint disabled afterwards stops here.
    if (_id < 0) return;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Impl().RemoveJoint(*this);
}

void ConeTwistJoint::SetLimits(float swingSpan1, float swingSpan2, float twistSpan) {
    _limitA = swingSpan1;
    _limitB = swingSpan2;
    _limitC = twistSpan;
    Changed();
}

void HingeJoint::SetLimits(float lower, float upper) {
    _limitA = lower;
    _limitB = upper;
    Changed();
}

}  // namespace Platform
