// Ray and box casts against the Bullet world, filtered by layer mask and trigger choice.
#include <algorithm>
#include <cmath>

#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/world_impl.h"

namespace Platform {
namespace {

// Bullet works best with finite rays; the field is a few dozen units across.
constexpr float kLongest = 10000.0f;

bool HitsTriggers(const PhysicsWorldImpl& w, QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
}

// Cheap object-level test; compound children are checked one by one when they are hit.
bool ObjectMayMatch(const btBroadphaseProxy* proxy, int32_t mask, bool triggers) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!triggers && !o->hasContactResponse()) return false;
    if (o->getCollisionShape()->isCompound()) return proxy->m_collisionFilterGroup != 0;
    return (proxy->m_collisionFilterGroup & mask) != 0;
}

bool ColliderMatches(const PhysicsWorldImpl& w, int cid, int32_t mask, bool triggers) {
    if (cid < 0) return false;
    const ColliderEntry& c = w.ColliderAt(cid);
    if (!triggers && c.component->IsTrigger()) return false;
    return (int32_t(1u << c.layer) & mask) != 0;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsWorldImpl& w, int32_t mask, bool triggers, std::vector<RaycastHit>* all)
        : world(w), layerMask(mask), hitTriggers(triggers), hits(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayMatch(proxy, layerMask, hitTriggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const int cid = world.ColliderIdOf(r.m_collisionObject, child);
        if (!ColliderMatches(world, cid, layerMask, hitTriggers)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (hits) {
            RaycastHit h;
            world.FillHit(h, cid);
            h.distance = r.m_hitFraction;  // turned into a distance by the caller
            h.normal = ToVec(normal);
            hits->push_back(h);
            return m_closestHitFraction;  // keep looking: every hit is wanted
        }
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = cid;
            bestNormal = normal;
        }
        return m_closestHitFraction;
    }

    const PhysicsWorldImpl& world;
    int32_t layerMask;
    bool hitTriggers;
    std::vector<RaycastHit>* hits;
    int best = -1;
    btVector3 bestNormal{0, 0, 0};
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const PhysicsWorldImpl& w, int32_t mask, bool triggers,
                  const std::vector<RaycastHit>& inside, std::vector<RaycastHit>& out)
        : world(w), layerMask(mask), hitTriggers(triggers), startsIn(inside), hits(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ObjectMayMatch(proxy, layerMask, hitTriggers)) return false;
        // A single collider the box starts in is already a hit at distance 0, which is the one the
        // cast keeps for it; sweeping it again would only pay for a penetration depth.
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getCollisionShape()->isCompound()) return true;
        const int cid = world.ColliderIdOf(o, -1);
        if (cid < 0) return true;
        const Collider* collider = world.ColliderAt(cid).component;
        for (const RaycastHit& h : startsIn)
            if (h.collider == collider) return false;
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const int cid = world.ColliderIdOf(r.m_hitCollisionObject, child);
        if (!ColliderMatches(world, cid, layerMask, hitTriggers)) return m_closestHitFraction;
        RaycastHit h;
        world.FillHit(h, cid);
        h.distance = r.m_hitFraction;
        h.point = ToVec(r.m_hitPointLocal);  // Bullet gives the sweep's hit point in world space
        h.normal = ToVec(normalInWorldSpace
                             ? r.m_hitNormalLocal
                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        hits.push_back(h);
        return m_closestHitFraction;
    }

    const PhysicsWorldImpl& world;
    int32_t layerMask;
    bool hitTriggers;
    const std::vector<RaycastHit>& startsIn;
    std::vector<RaycastHit>& hits;
};

// Whether a sphere or capsule holds the whole of a box (given by its centre and the radius of its
// corners) with room to spare. Bullet finds such a pair penetrating, and only after paying for the
// depth (EPA), which a start-overlap test has no use for.
bool SurelyHolds(const btCollisionObject& o, const btVector3& boxCentre, float boxRadius) {
    // Well above the solvers' tolerances: a box this far inside is never a borderline case.
    constexpr float kRoom = 0.01f;
    const btCollisionShape* shape = o.getCollisionShape();
    const btVector3 local = o.getWorldTransform().invXform(boxCentre);
    float radius = 0, reach = 0;
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        radius = static_cast<const btSphereShape*>(shape)->getRadius();
        reach = local.length();
    } else if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        const int up = capsule->getUpAxis();
        btVector3 onAxis(0, 0, 0);
        onAxis[up] = btClamped(local[up], -capsule->getHalfHeight(), capsule->getHalfHeight());
        radius = capsule->getRadius();
        reach = (local - onAxis).length();
    } else {
        return false;
    }
    return reach + boxRadius + kRoom < radius;
}

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const PhysicsWorldImpl& w, const btCollisionObject* self, float selfRadius, int32_t mask,
                    bool triggers, std::vector<RaycastHit>& out)
        : world(w), me(self), meRadius(selfRadius), layerMask(mask), hitTriggers(triggers), hits(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ObjectMayMatch(proxy, layerMask, hitTriggers)) return false;
        // The fighter the aiming line starts from holds the box every frame: its hit needs no contact.
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!SurelyHolds(*o, me->getWorldTransform().getOrigin(), meRadius)) return true;
        const int cid = world.ColliderIdOfShape(o->getCollisionShape());
        if (ColliderMatches(world, cid, layerMask, hitTriggers)) {
            RaycastHit h;
            world.FillHit(h, cid);
            hits.push_back(h);
        }
        return false;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* other = a->getCollisionObject() == me ? b : a;
        const int cid = world.ColliderIdOfShape(other->getCollisionShape());
        if (!ColliderMatches(world, cid, layerMask, hitTriggers)) return 0;
        RaycastHit h;
        world.FillHit(h, cid);
        hits.push_back(h);
        return 0;
    }

    const PhysicsWorldImpl& world;
    const btCollisionObject* me;
    float meRadius;  // of the box's corners
    int32_t layerMask;
    bool hitTriggers;
    std::vector<RaycastHit>& hits;
};

// A total order (ties by collider) keeps results repeatable; std::sort needs no buffer, unlike
// stable_sort, so casts allocate nothing.
void SortByDistance(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->InstanceId() < b.collider->InstanceId();
    });
}

}  // namespace

void PhysicsWorldImpl::FillHit(RaycastHit& hit, int colliderId) const {
    hit.collider = ColliderAt(colliderId).component;
    hit.rigidbody = BodyOfCollider(colliderId);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorldImpl& w = *_impl;
    const Vector3 dir = SafeNormalize(direction);
    if (glm::length2(dir) == 0 || !(maxDistance > 0)) return false;
    w.Sync();
    const float length = std::min(maxDistance, kLongest);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(w, layerMask, HitsTriggers(w, triggers), nullptr);
    w.world.rayTest(from, to, cb);
    if (cb.best < 0) return false;
    w.FillHit(hit, cb.best);
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = SafeNormalize(ToVec(cb.bestNormal));
    return true;
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                             float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorldImpl& w = *_impl;
    hits.clear();
    const Vector3 dir = SafeNormalize(direction);
    if (glm::length2(dir) == 0 || !(maxDistance > 0)) return 0;
    w.Sync();
    const float length = std::min(maxDistance, kLongest);
    RayCallback cb(w, layerMask, HitsTriggers(w, triggers), &hits);
    w.world.rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    for (RaycastHit& h : hits) {
        h.distance *= length;
        h.point = origin + dir * h.distance;
        h.normal = SafeNormalize(h.normal);
    }
    SortByDistance(hits);
    return int(hits.size());
}

int PhysicsWorld::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             std::vector<RaycastHit>& hits, const Quaternion& orientation, float maxDistance,
                             int32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorldImpl& w = *_impl;
    hits.clear();
    const Vector3 dir = SafeNormalize(direction);
    if (glm::length2(dir) == 0 || maxDistance < 0) return 0;
    w.Sync();
    const bool hitTriggers = HitsTriggers(w, triggers);
    const float length = std::min(maxDistance, kLongest);
    // The unit box scaled to the extents: no shape is built per cast.
    const Vector3 extents = glm::max(glm::abs(halfExtents), Vector3(1e-4f));
    w.castBox.setLocalScaling(ToBt(extents));
    const btQuaternion rot = ToBt(glm::normalize(orientation));
    const btTransform start(rot, ToBt(center));

    // Colliders the box starts in: distance 0, point at the start centre.
    w.castObject.setWorldTransform(start);
    OverlapCallback overlap(w, &w.castObject, glm::length(extents), layerMask, hitTriggers, hits);
    w.world.contactTest(&w.castObject, overlap);
    for (RaycastHit& h : hits) {
        h.distance = 0;
        h.point = center;
        h.normal = -dir;
    }

    if (length > 0) {
        w.scratchHits.clear();
        SweepCallback sweep(w, layerMask, hitTriggers, hits, w.scratchHits);
        const btTransform end(rot, ToBt(center + dir * length));
        w.world.convexSweepTest(&w.castBox, start, end, sweep, 0);
        for (RaycastHit& h : w.scratchHits) {
            h.distance *= length;
            h.normal = SafeNormalize(h.normal);
            hits.push_back(h);
        }
    }
    // One hit per collider, the nearest.
    SortByDistance(hits);
    size_t kept = 0;
    for (size_t i = 0; i < hits.size(); ++i) {
        bool seen = false;
        for (size_t k = 0; k < kept && !seen; ++k) seen = hits[k].collider == hits[i].collider;
        if (!seen) hits[kept++] = hits[i];
    }
    hits.resize(kept);
    return int(hits.size());
}

}  // namespace Platform
