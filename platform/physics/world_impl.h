// The physics world's private state on Bullet: slot tables for bodies, colliders and joints, and the
// Bullet world itself. Only the physics folder's sources include this header.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/assert.h"
#include "platform/engine/math.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"
#include "platform/physics/physics_types.h"

namespace Platform {

class Collider;
class Joint;
class Node;
class RigidBody;

inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 ToVec(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion ToQuat(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
// A node's pose without its scale: the frame bodies and joints are expressed in.
btTransform NodeFrame(const Node& node);

struct BodyEntry {
    RigidBody* component = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btTransform comOffset = btTransform::getIdentity();  // body transform = node frame * comOffset
    btTransform comInverse = btTransform::getIdentity();
    bool centred = true;            // comOffset is the identity
    bool unscaled = true;           // its node's world matrix carries no scale
    bool offNodeColliders = false;  // some collider sits on a node below the body's own
    bool followers = false;         // some collider follows the body as an object of its own
    std::vector<int> colliders;     // every collider attached to this body
    std::vector<int> joints;        // joints that use this body
    uint64_t poseVersion = ~uint64_t(0);
    // Bullet's transform of the body when its node was last given it or took it: a body that stands
    // there still, on a node nothing has moved since, has nothing to write back.
    btTransform agreed = btTransform::getIdentity();
    Vector3 scale{1.0f};
    int layer = 0;
    int depth = 0;
    int mirror = -1;  // its node's entry in the node mirrors
    bool alive = false;
    bool dirty = true;
    bool queued = false;  // waits in the body queue for the next sync
    bool inWorld = false;
    bool kinematic = false;              // as built
    float sleepHaste = 0;                // extra slow time counted per second at rest (0: Bullet's delay)
    uint64_t boundsStep = ~uint64_t(0);  // the step after which its bounds were last computed
};

struct ColliderEntry {
    Collider* component = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;       // static colliders and colliders following a body
    btTransform local = btTransform::getIdentity();  // relative to the body's node frame
    uint64_t poseVersion = ~uint64_t(0);
    Vector3 scale{1.0f};
    int bodyId = -1;
    int layer = 0;
    int mirror = -1;  // its node's entry in the node mirrors
    bool alive = false;
    bool shapeDirty = true;
    bool dirty = true;    // static colliders: rebuild the object before the next step
    bool queued = false;  // static colliders: waits in the static queue for the next sync
    bool borne = false;   // part of its body's own shape
    bool inWorld = false;
    bool onBodyNode = false;  // on the body's own node: moves and scales with it, nothing to check
};

struct JointEntry {
    Joint* component = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    btTransform frameA = btTransform::getIdentity();  // in each body's node frame
    btTransform frameB = btTransform::getIdentity();
    int bodyA = -1, bodyB = -1;
    bool alive = false;
    bool dirty = true;
    bool queued = false;  // waits in the joint queue for the next sync
    bool framesCaptured = false;
};

// A node that carries a body or colliders, watched so that a change of its pose or layer visits
// only what is on it (what is below reports through its own nodes).
struct NodeMirror {
    Node* node = nullptr;
    int body = -1;
    std::vector<int> colliders;
};

// Why two objects meet in the broadphase: the layer matrix, never two static colliders, never two
// parts of one body, and solid pairs only when one side can respond.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

enum class TriggerEventKind : uint8_t { Enter, Stay, Exit };

// Both sides with the node of each side's body, taken when the event is queued: a collider that
// has just left the world still reports its exit to its body's node.
struct TriggerEvent {
    TriggerEventKind kind;
    Ref<Collider> a, b;
    Ref<Node> aBody, bBody;
};

// One entry of a slot table, by id.
template <typename Table>
auto& TableEntry(Table& table, int id, const char* what) {
    PLATFORM_ASSERT(id >= 0 && static_cast<size_t>(id) < table.size(), what);
    return table[static_cast<size_t>(id)];
}

// Nothing is walked per step but what changed: nodes report their moves and layer changes, and
// everything else that needs the sync's attention (a rebuilt body, a joint, a collider that changed,
// attachments to find again) waits in a queue.
// Final: the world is owned and deleted as itself, never through its watcher interface.
struct PhysicsWorldImpl final : NodeWatcher {
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    // Registration (components' enable and disable handlers).
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void BodyChanged(RigidBody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider, bool shapeChanged);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void JointChanged(Joint& joint);

    // Brings Bullet up to date with the scene: attachments, rebuilt bodies, node poses, joints.
    // Before a query the bounds of moved objects are refreshed too; the step does that itself.
    void Sync(bool forQuery = true);
    // Rebuilds one body now if it waits for it, so forces and velocities reach the right state; nullptr
    // for a body out of the world.
    btRigidBody* ReadyBody(int id);
    bool AttachmentsPending() const { return !attachUnder.empty() || !attachQueue.empty(); }
    void Step(float dt);

    int ColliderIdOf(const btCollisionObject* object, int childIndex) const;
    int ColliderIdOfShape(const btCollisionShape* shape) const;
    RigidBody* BodyOfCollider(int colliderId) const;
    void FillHit(RaycastHit& hit, int colliderId) const;

    // Internals of the steps above.
    void OnNodeChanged(int slot) override;
    int MirrorFor(Node& node);
    void ReleaseMirror(int slot);
    void VisitMirror(int slot);
    void QueueBody(int id);
    void MarkBodyDirty(int id);
    void MarkColliderDirty(int colliderId);
    void QueueStatic(int colliderId);
    void MarkJointDirty(int jointId);
    void ResolveAttachments();
    void ResolveAttachment(int colliderId);
    int FindBodyFor(const Collider& collider) const;
    void DetachCollider(int colliderId);
    void RebuildBody(int id);
    void RemoveBodyFromWorld(int id);
    void SyncBody(int id);
    void PlaceFollowers(int id, const btTransform& nodeFrame);
    void RebuildStatic(int colliderId);
    void SyncStatic(int colliderId);
    void RemoveOwnObject(ColliderEntry& c);
    void BuildShape(ColliderEntry& c, const Vector3& lossyScale);
    btTransform ColliderLocal(const Collider& collider, const btTransform& bodyFrame) const;
    void RemoveJointConstraint(int jointId);
    void RebuildJoint(int jointId);
    void MarkJointsDirty(int bodyId);
    void WriteBack();
    // Counts extra time at rest for the bodies that sleep sooner than Bullet's own delay.
    void HastenSleep(float dt);
    // Brings Bullet's bounds up to date for a query: only objects that moved since they were last
    // computed. The step computes every active object's bounds itself, after which
    // MarkActiveBoundsFresh records that; its dynamic bodies then move on, so theirs are refreshed
    // once after every step.
    void RefreshBounds();
    void MarkActiveBoundsFresh();
    // An object's bounds are fresh while its update revision (which Bullet moves whenever the
    // object's transform is set from outside) is the one they were computed at.
    static bool BoundsFresh(const btCollisionObject& o) {
        return o.getUserIndex3() == o.getUpdateRevisionInternal();
    }
    static void MarkBoundsFresh(btCollisionObject& o) { o.setUserIndex3(o.getUpdateRevisionInternal()); }
    void CollectContacts();
    void DispatchEvents();
    // Ends the collider's contacts, queueing their exits for the next dispatch when `sendExit`.
    void DropPairsOf(int colliderId, bool sendExit);
    void QueueEvent(TriggerEventKind kind, uint64_t key);
    void Deliver(TriggerEventKind kind, Collider& self, Node* bodyNode, Collider& other);
    void MarkAllDirty();
    int32_t GroupOf(int layer) const { return int32_t(1u << layer); }
    int32_t MaskOf(int layer) const { return int32_t(matrix[size_t(layer)]); }
    float DampingFor(float drag) const;

    // Bullet. Its pools of contact manifolds and pair algorithms are made whole at start, 4096 of
    // each by default (4.4 MB, every page touched); a match meets a few hundred pairs at most, and
    // past the pool Bullet allocates each one alone.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 1024;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
        return info;
    }
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btEmptyShape emptyShape;
    PairFilter filter;

    // Slot tables; freed slots are reused.
    std::vector<BodyEntry> bodies;
    std::vector<ColliderEntry> colliders;
    std::vector<JointEntry> joints;
    std::vector<int> freeBodies, freeColliders, freeJoints;
    std::vector<int> dynamicOrder;  // dynamic bodies, parents before children
    bool orderDirty = true;
    std::vector<NodeMirror> mirrors;
    std::vector<int> freeMirrors;
    // The tables read by id. An id outside its table is a broken invariant of the registration and
    // sync code, never an entry that is merely missing: that is what `alive` says.
    BodyEntry& BodyAt(int id) { return TableEntry(bodies, id, "a body id outside the body table"); }
    const BodyEntry& BodyAt(int id) const {
        return TableEntry(bodies, id, "a body id outside the body table");
    }
    ColliderEntry& ColliderAt(int id) { return TableEntry(colliders, id, "a collider id outside its table"); }
    const ColliderEntry& ColliderAt(int id) const {
        return TableEntry(colliders, id, "a collider id outside its table");
    }
    JointEntry& JointAt(int id) { return TableEntry(joints, id, "a joint id outside the joint table"); }
    const JointEntry& JointAt(int id) const {
        return TableEntry(joints, id, "a joint id outside the joint table");
    }
    NodeMirror& MirrorAt(int slot) {
        return TableEntry(mirrors, slot, "a node mirror slot outside its table");
    }
    const NodeMirror& MirrorAt(int slot) const {
        return TableEntry(mirrors, slot, "a node mirror slot outside its table");
    }
    // What the next sync visits: mirrors whose node changed, bodies, static colliders and joints
    // marked for it, bodies whose subtree's colliders may now belong to them, and colliders that must
    // find their body again.
    std::vector<int> changedMirrors, bodyQueue, staticQueue, jointQueue, attachUnder, attachQueue;
    // Shapes of removed colliders, kept until their body has been rebuilt without them.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;

    // How many bodies and constraints were built into Bullet since the world began.
    PhysicsBuildCounts built;

    // Settings.
    Vector3 gravity{0, -9.81f, 0};
    std::array<uint32_t, 32> matrix;
    bool queriesHitTriggers = true;
    float fixedDt = 0.02f;

    // Trigger contacts: sorted pair keys of this step and the last, and the events to dispatch.
    std::vector<uint64_t> touching, previous;
    std::vector<TriggerEvent> events;
    bool dispatching = false;
    bool boundsStale = false;  // objects moved since Bullet last refreshed its bounds
    uint64_t stepCount = 0;    // steps taken: a dynamic body's bounds are stale after each

    // Query scratch, reused so casts allocate nothing in steady state.
    btBoxShape castBox{btVector3(1, 1, 1)};
    btCollisionObject castObject;
    std::vector<RaycastHit> scratchHits;
    std::vector<Node*> scratchNodes;
};

// The running engine's world for a component's settings, or nullptr for an engine that has no
// PhysicsWorld, with a warning naming the kind of component (`what`, e.g. "A collider") when
// `firstTime()` says it was not given in this engine yet.
PhysicsWorldImpl* CurrentWorldImpl(const char* what, bool (*firstTime)());

}  // namespace Platform
