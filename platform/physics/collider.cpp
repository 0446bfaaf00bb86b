// Colliders: settings forward to the world, which rebuilds shapes and contacts before the next step.
#include "platform/physics/collider.h"

#include "platform/engine/first_time.h"
#include "platform/engine/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"

namespace Platform {
namespace {

// Passes collider settings and lifetime on to the physics world. Setters store the new value and
// notify the world only while _id is a valid slot, so a collider can be configured before OnEnable
// adds it. WorldImpl finds the current world; NoWorldWarning is the tag type it gives to
// FirstTimeInEngine.
struct NoWorldWarning {};

PhysicsWorldImpl* WorldImpl() {
    return CurrentWorldImpl("A collider", &FirstTimeInEngine<NoWorldWarning>);
}

}  // namespace

void Collider::SetTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    // The second argument is true only from ShapeChanged; switching trigger or moving the centre
    // passes false.
    if (_id >= 0)
        if (auto* w = WorldImpl()) w->ColliderChanged(*this, false);
}

void Collider::SetCenter(const Vector3& center) {
    _center = center;
    if (_id >= 0)
        if (auto* w = WorldImpl()) w->ColliderChanged(*this, false);
}

void Collider::ShapeChanged() {
    if (_id >= 0)
        if (auto* w = WorldImpl()) w->ColliderChanged(*this, true);
}

RigidBody* Collider::AttachedRigidbody() const {
    if (_id < 0) return nullptr;
    auto* w = WorldImpl();
    if (!w) return nullptr;
    // Pending attachments are settled first, otherwise the lookup could name an outdated body.
    if (w->AttachmentsPending()) w->Sync();
    return w->BodyOfCollider(_id);
}

void Collider::OnEnable() {
    if (auto* w = WorldImpl()) w->AddCollider(*this);
}

void Collider::OnDisable() {
    // A collider without a slot has nothing to remove, and returning here avoids looking for a
    // world.
    if (_id < 0) return;
    if (auto* w = WorldImpl()) w->RemoveCollider(*this);
}

BoxCollider::BoxCollider(const Vector3& size, const Vector3& center)
    : Collider(ColliderShape::Box), _size(size) {
    // _id is still -1 during construction, so this only stores the centre.
    SetCenter(center);
}

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    ShapeChanged();
}

SphereCollider::SphereCollider(float radius, const Vector3& center)
    : Collider(ColliderShape::Sphere), _radius(radius) {
    SetCenter(center);
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

CapsuleCollider::CapsuleCollider(float radius, float height, const Vector3& center, int direction)
    : Collider(ColliderShape::Capsule), _radius(radius), _height(height), _direction(direction) {
    SetCenter(center);
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    _direction = direction;
    ShapeChanged();
}

}  // namespace Platform
