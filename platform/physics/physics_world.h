// PhysicsWorld: the engine system that owns the simulated world and steps it once per physics step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_types.h"

namespace Platform {

struct PhysicsWorldImpl;

// Per step: kinematic bodies and moved static colliders take their node's pose, the world steps,
// dynamic bodies write their pose back, then trigger enter/stay/exit are dispatched.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The running engine's world, or null.
    static PhysicsWorld* Current();

    void OnPhysicsStep(float fixedDeltaTime) override;

    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);
    // Layer collision matrix; every pair collides until told otherwise.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // The layers that collide with `layer`, as a mask.
    int32_t CollisionMask(int layer) const;
    // Whether casts with QueryTriggerInteraction::UseGlobal hit triggers (default true).
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 int32_t layerMask, QueryTriggerInteraction triggers);
    // Every hit, nearest first; returns the count.
    int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                   float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers);
    // Every collider the box meets along the way, nearest first, including those it starts in
    // (distance 0, point at the start centre); returns the count.
    int BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                   std::vector<RaycastHit>& hits, const Quaternion& orientation, float maxDistance,
                   int32_t layerMask, QueryTriggerInteraction triggers);

    int BodyCount() const;
    int ColliderCount() const;
    int JointCount() const;
    // Bodies and joints built into the simulation so far: each build throws away what the solver
    // carried over for it, so a steady world builds nothing.
    PhysicsBuildCounts BuildCounts() const;

    PhysicsWorldImpl& Impl() { return *_impl; }

private:
    std::unique_ptr<PhysicsWorldImpl> _impl;
};

}  // namespace Platform
