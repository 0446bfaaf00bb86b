// Plain types shared by the physics doors: force modes, trigger choice for queries, cast hits.
#pragma once

#include "platform/engine/math.h"

namespace Platform {

class Collider;
class RigidBody;

enum class ForceMode {
    Force,           // continuous: velocity change F·dt/m spread over the next physics step
    Impulse,         // at once: velocity change J/m
    VelocityChange,  // at once: velocity change as given, whatever the mass
    Acceleration,    // continuous, whatever the mass: velocity change a·dt
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// One hit of a ray or box cast. The pointers are valid for the current call only.
struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0;
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;  // the body the collider belongs to, if any
};

struct PhysicsBuildCounts {
    int bodies = 0;
    int joints = 0;
};

}  // namespace Platform
