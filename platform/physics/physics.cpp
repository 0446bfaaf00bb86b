// Physics: forwards to the running engine's PhysicsWorld, and reports a missing world once.
#include "platform/physics/physics.h"

#include "platform/engine/first_time.h"
#include "platform/engine/log.h"
#include "platform/physics/physics_world.h"

namespace Platform {
namespace {

// Routes static calls to the current PhysicsWorld, which World looks up afresh on each call.
// Without a world, casts find nothing, setters do nothing and getters return defaults, so callers
// need no check of their own. NoWorldError is the tag under which World logs the missing world
// once per engine.
struct NoWorldError {};

PhysicsWorld* World() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // The pointer is tested first, so the one-time report is not used up while a world exists.
    if (!world && FirstTimeInEngine<NoWorldError>()) Log::Error("Physics: the engine has no PhysicsWorld");
    return world;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* w = World();
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    // Receives the closest hit and is then dropped; only the yes or no goes back.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    // Cleared before the world is looked up, so hits from an earlier cast do not survive when
    // there is none.
    hits.clear();
    PhysicsWorld* w = World();
    return w ? w->RaycastAll(origin, direction, hits, maxDistance, layerMask, triggers) : 0;
}

int Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        std::vector<RaycastHit>& hits, const Quaternion& orientation, float maxDistance,
                        int32_t layerMask, QueryTriggerInteraction triggers) {
    hits.clear();
    PhysicsWorld* w = World();
    return w ? w->BoxCastAll(center, halfExtents, direction, hits, orientation, maxDistance, layerMask,
                             triggers)
             : 0;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* w = World()) w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* w = World();
    // With no world the answer is false, meaning the pair is not ignored.
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

Vector3 Physics::Gravity() {
    PhysicsWorld* w = World();
    // Without a world this still gives a downward vector, whereas SetGravity then stores nothing.
    return w ? w->Gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vector3& gravity) {
    if (PhysicsWorld* w = World()) w->SetGravity(gravity);
}

}  // namespace Platform
