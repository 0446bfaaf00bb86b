// Joints between the body on this node and a connected body: cone-twist (shoulders, hips, neck) and hinge.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace Platform {

class RigidBody;

enum class JointKind { ConeTwist, Hinge };

// The anchor and axis are in this node's local space. The rest pose is the pose of both bodies
// when the joint first enters the world; it is kept when the bodies leave and come back.
class Joint : public Component {
public:
    RigidBody* ConnectedBody() const { return _connected.Get(); }
    void SetConnectedBody(RigidBody* body);
    const Vector3& Anchor() const { return _anchor; }
    void SetAnchor(const Vector3& anchor);
    // Twist axis of a cone-twist joint, rotation axis of a hinge.
    const Vector3& Axis() const { return _axis; }
    void SetAxis(const Vector3& axis);
    JointKind Kind() const { return _kind; }
    // True while the constraint is in the world (both bodies present).
    bool IsActive() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit Joint(JointKind kind) : _kind(kind) {}
    void Changed();

private:
    friend struct PhysicsWorldImpl;
    JointKind _kind;
    Ref<RigidBody> _connected;
    Vector3 _anchor{0.0f};
    Vector3 _axis{0, 1, 0};
    int _id = -1;

protected:
    float _limitA = 0, _limitB = 0, _limitC = 0;  // kind-specific limits in degrees
};

class ConeTwistJoint : public Joint {
public:
    ConeTwistJoint() : Joint(JointKind::ConeTwist) { SetLimits(45, 45, 30); }
    // Half-angles in degrees: two swing spans about the axes across the twist axis, and the twist.
    void SetLimits(float swingSpan1, float swingSpan2, float twistSpan);
    float SwingSpan1() const { return _limitA; }
    float SwingSpan2() const { return _limitB; }
    float TwistSpan() const { return _limitC; }
};

class HingeJoint : public Joint {
public:
    HingeJoint() : Joint(JointKind::Hinge) { SetLimits(-90, 0); }
    // Rotation range about the axis, in degrees from the rest pose.
    void SetLimits(float lower, float upper);
    float LowerLimit() const { return _limitA; }
    float UpperLimit() const { return _limitB; }
};

}  // namespace Platform
