// Colliders: box, sphere and capsule volumes on a node, solid or trigger, owned by the nearest body above.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Platform {

class RigidBody;

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    // Centre of the volume in the node's local space.
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    // The body this collider moves with: the nearest registered body on its node or above; null
    // for a static collider or one that is not in the world.
    RigidBody* AttachedRigidbody() const;

    ColliderShape Shape() const { return _shape; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Collider(ColliderShape shape) : _shape(shape) {}
    // The volume's size changed: the world rebuilds its shape before the next step or query.
    void ShapeChanged();

private:
    friend struct PhysicsWorldImpl;
    ColliderShape _shape;
    bool _isTrigger = false;
    Vector3 _center{0.0f};
    int _id = -1;  // slot in the world while it is in the world
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3(0.0f));
    // Full edge lengths in the node's local space.
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size);

private:
    Vector3 _size{1.0f};
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    explicit SphereCollider(float radius, const Vector3& center = Vector3(0.0f));
    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    float _radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    CapsuleCollider(float radius, float height, const Vector3& center = Vector3(0.0f), int direction = 1);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // Full height including both caps, along the local axis `Direction` (0 x, 1 y, 2 z).
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int direction);

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace Platform
