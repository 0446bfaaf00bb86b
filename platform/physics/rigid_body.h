// RigidBody: a dynamic or kinematic body on a node; colliders on its node and below move with it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_types.h"

namespace Platform {

// Dynamic bodies move their node after each physics step; kinematic bodies follow their node, never
// sleep, and push dynamic bodies without being pushed. Settings may change at any time.
class RigidBody : public Component {
public:
    float Mass() const { return _mass; }
    void SetMass(float mass);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // A share of the world's gravity for this body alone (a snowball's flat arc); 1 by default.
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    // Linear and angular drag: the velocity is divided by (1 + drag·dt) every step.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool isKinematic);
    // A body that detects no collisions is out of the physics world with its colliders and joints:
    // nothing meets it, no query sees it and a step spends nothing on it, however its node moves.
    // When it detects them again it starts where its node stands (a rag doll's bones while the
    // animator drives them). On by default.
    bool DetectCollisions() const { return _detectCollisions; }
    void SetDetectCollisions(bool detect);
    // Keeps the body from turning under contacts, joints and off-centre forces.
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    // How long the body must stay slow before it sleeps: the physics engine's own two seconds unless
    // asked for less (a fallen rag doll's bones, so that a doll that lies still soon costs nothing).
    static constexpr float kDefaultSleepDelay = 2.0f;
    float SleepDelay() const { return _sleepDelay; }
    void SetSleepDelay(float seconds);
    bool IsSleeping() const;
    void WakeUp();
    // World position of the body (its node's position once the step has written it back).
    Vector3 Position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsWorldImpl;
    void Changed();

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    float _gravityScale = 1;
    bool _isKinematic = false;
    bool _freezeRotation = false;
    bool _detectCollisions = true;
    float _sleepDelay = kDefaultSleepDelay;
    // Kept while the body is not in a world or waits for a rebuild; handed over when it is built.
    Vector3 _velocity{0.0f};
    Vector3 _angularVelocity{0.0f};
    // Set while waiting for the rebuild: the rebuild takes these rather than Bullet's old ones.
    bool _velocityPending = false;
    bool _angularVelocityPending = false;
    int _id = -1;
};

}  // namespace Platform
