// Physics: static doors to the running engine's physics world (casts, layer matrix, gravity).
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/math.h"
#include "platform/physics/physics_types.h"

namespace Platform {

class Physics {
public:
    // Every layer except "Ignore Raycast".
    static constexpr int32_t DefaultRaycastLayers = ~(int32_t(1) << 2);
    static constexpr int32_t AllLayers = ~int32_t(0);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Closest hit; false (and `hit` untouched) when nothing is hit or there is no world.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first, into `hits` (cleared first); returns the count.
    static int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                          float maxDistance = Infinity, int32_t layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Sweeps a box; every hit along the way, nearest first, including colliders it starts in.
    static int BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                          std::vector<RaycastHit>& hits, const Quaternion& orientation = IdentityRotation(),
                          float maxDistance = Infinity, int32_t layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
};

}  // namespace Platform
