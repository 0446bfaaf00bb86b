// Bodies, colliders and joints in the Bullet world: registration, attachment, rebuilds and pose sync.
#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/world_impl.h"

namespace Platform {

btTransform NodeFrame(const Node& node) {
    // Both parts are cached by the node: one read instead of walking the parents.
    const Matrix4& m = node.LocalToWorld();
    return btTransform(ToBt(glm::normalize(node.Rotation())), ToBt(Vector3(m[3])));
}

namespace {

// The frame of a node whose world matrix carries no scale: its columns are the rotation already.
btTransform UnscaledFrame(const Matrix4& m) {
    const btMatrix3x3 basis(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]);
    return btTransform(basis, ToBt(Vector3(m[3])));
}

template <class Entry>
int TakeSlot(std::vector<Entry>& table, std::vector<int>& freeList) {
    if (!freeList.empty()) {
        const int id = freeList.back();
        freeList.pop_back();
        table[size_t(id)] = Entry{};
        return id;
    }
    table.emplace_back();
    return int(table.size()) - 1;
}

int Depth(const Node& node) {
    int d = 0;
    for (const Node* n = node.Parent(); n; n = n->Parent()) ++d;
    return d;
}

bool SameScale(const Vector3& a, const Vector3& b) {
    return glm::all(glm::lessThan(glm::abs(a - b), Vector3(1e-5f)));
}

}  // namespace

// ---- registration -----------------------------------------------------------------------------------

void PhysicsWorldImpl::AddBody(RigidBody& rb) {
    if (rb._id >= 0) return;
    const int id = TakeSlot(bodies, freeBodies);
    BodyEntry& e = BodyAt(id);
    e.component = &rb;
    e.alive = true;
    e.dirty = true;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &emptyShape);
    e.body = std::make_unique<btRigidBody>(info);
    e.body->setUserIndex(-1);
    e.body->setUserIndex2(id);
    rb._id = id;
    Node& node = rb.GetNode();
    e.mirror = MirrorFor(node);
    if (MirrorAt(e.mirror).body < 0) MirrorAt(e.mirror).body = id;
    QueueBody(id);
    // Colliders at and below its node may have been static or held by a body further up.
    attachUnder.push_back(id);
    // Only the joints that use it: on its own node, or connected to it.
    for (size_t j = 0; j < joints.size(); ++j) {
        const JointEntry& joint = joints[j];
        if (joint.alive && (&joint.component->GetNode() == &node || joint.component->ConnectedBody() == &rb))
            MarkJointDirty(int(j));
    }
}

void PhysicsWorldImpl::RemoveBody(RigidBody& rb) {
    const int id = rb._id;
    if (id < 0) return;
    BodyEntry& e = BodyAt(id);
    // Hand the last velocity back to the component so a body that comes back keeps moving.
    if (e.inWorld && !e.kinematic) {
        if (!rb._velocityPending) rb._velocity = ToVec(e.body->getLinearVelocity());
        if (!rb._angularVelocityPending) rb._angularVelocity = ToVec(e.body->getAngularVelocity());
    }
    if (e.inWorld && !e.kinematic) orderDirty = true;
    rb._velocityPending = rb._angularVelocityPending = false;
    RemoveBodyFromWorld(id);
    for (int jid : e.joints) {
        JointEntry& j = JointAt(jid);
        if (j.bodyA == id) j.bodyA = -1;
        if (j.bodyB == id) j.bodyB = -1;
        MarkJointDirty(jid);
    }
    // Its colliders' contacts end with the body; they become static or join a body further up.
    // Their exits go out with the next dispatch, when the entry is long gone.
    for (int cid : e.colliders) {
        DropPairsOf(cid, true);
        ColliderEntry& c = ColliderAt(cid);
        RemoveOwnObject(c);
        c.borne = false;
        c.dirty = true;
    }
    for (int cid : e.colliders) {
        ColliderAt(cid).bodyId = -1;
        attachQueue.push_back(cid);  // static now, or held by a body further up
    }
    NodeMirror& m = MirrorAt(e.mirror);
    if (m.body == id) m.body = -1;
    ReleaseMirror(e.mirror);
    e = BodyEntry{};
    freeBodies.push_back(id);
    rb._id = -1;
}

void PhysicsWorldImpl::BodyChanged(RigidBody& rb) {
    if (rb._id >= 0) MarkBodyDirty(rb._id);
}

void PhysicsWorldImpl::AddCollider(Collider& collider) {
    if (collider._id >= 0) return;
    const int id = TakeSlot(colliders, freeColliders);
    ColliderEntry& c = ColliderAt(id);
    c.component = &collider;
    c.alive = true;
    collider._id = id;
    c.mirror = MirrorFor(collider.GetNode());
    MirrorAt(c.mirror).colliders.push_back(id);
    ResolveAttachment(id);
}

void PhysicsWorldImpl::RemoveCollider(Collider& collider) {
    const int id = collider._id;
    if (id < 0) return;
    DropPairsOf(id, true);
    DetachCollider(id);
    ColliderEntry& c = ColliderAt(id);
    std::erase(MirrorAt(c.mirror).colliders, id);
    ReleaseMirror(c.mirror);
    RemoveOwnObject(c);
    if (c.shape) {
        c.shape->setUserIndex(-1);
        retiredShapes.push_back(std::move(c.shape));
    }
    c = ColliderEntry{};
    freeColliders.push_back(id);
    collider._id = -1;
}

void PhysicsWorldImpl::ColliderChanged(Collider& collider, bool shapeChanged) {
    const int id = collider._id;
    if (id < 0) return;
    // A collider that changes kind or size leaves its contacts; they start again if it still touches.
    DropPairsOf(id, true);
    if (shapeChanged) ColliderAt(id).shapeDirty = true;
    MarkColliderDirty(id);
}

void PhysicsWorldImpl::AddJoint(Joint& joint) {
    if (joint._id >= 0) return;
    const int id = TakeSlot(joints, freeJoints);
    JointEntry& j = JointAt(id);
    j.component = &joint;
    j.alive = true;
    joint._id = id;
    MarkJointDirty(id);
}

void PhysicsWorldImpl::RemoveJoint(Joint& joint) {
    const int id = joint._id;
    if (id < 0) return;
    RemoveJointConstraint(id);
    for (int b : {JointAt(id).bodyA, JointAt(id).bodyB})
        if (b >= 0 && BodyAt(b).alive) std::erase(BodyAt(b).joints, id);
    JointAt(id) = JointEntry{};
    freeJoints.push_back(id);
    joint._id = -1;
}

void PhysicsWorldImpl::JointChanged(Joint& joint) {
    if (joint._id < 0) return;
    JointAt(joint._id).framesCaptured = false;
    MarkJointDirty(joint._id);
}

// ---- attachment -------------------------------------------------------------------------------------

int PhysicsWorldImpl::FindBodyFor(const Collider& collider) const {
    for (const Node* n = &collider.GetNode(); n; n = n->Parent())
        for (const auto& comp : n->Components())
            if (auto* rb = dynamic_cast<RigidBody*>(comp.get()); rb && rb->_id >= 0) return rb->_id;
    return -1;
}

void PhysicsWorldImpl::DetachCollider(int colliderId) {
    ColliderEntry& c = ColliderAt(colliderId);
    if (c.bodyId < 0) return;
    const int bodyId = c.bodyId;
    std::erase(BodyAt(bodyId).colliders, colliderId);
    MarkBodyDirty(bodyId);
    c.bodyId = -1;
    c.borne = false;
}

void PhysicsWorldImpl::ResolveAttachment(int colliderId) {
    ColliderEntry& c = ColliderAt(colliderId);
    const int bodyId = FindBodyFor(*c.component);
    if (bodyId == c.bodyId) {
        if (bodyId < 0 && (!c.inWorld || c.dirty)) MarkColliderDirty(colliderId);
        return;
    }
    DropPairsOf(colliderId, true);
    DetachCollider(colliderId);
    RemoveOwnObject(ColliderAt(colliderId));
    ColliderAt(colliderId).bodyId = bodyId;
    if (bodyId >= 0) BodyAt(bodyId).colliders.push_back(colliderId);
    MarkColliderDirty(colliderId);
}

void PhysicsWorldImpl::ResolveAttachments() {
    for (size_t i = 0; i < attachUnder.size(); ++i) {
        const int bodyId = attachUnder[i];
        if (!BodyAt(bodyId).alive) continue;
        // Every collider of the subtree sits on a mirrored node: no component needs a cast.
        std::vector<Node*>& stack = scratchNodes;
        stack.clear();
        stack.push_back(&BodyAt(bodyId).component->GetNode());
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            if (n->Watcher() == this)
                for (int cid : MirrorAt(n->WatchSlot()).colliders) ResolveAttachment(cid);
            for (Node* child : n->Children()) stack.push_back(child);
        }
    }
    attachUnder.clear();
    for (size_t i = 0; i < attachQueue.size(); ++i)
        if (ColliderAt(attachQueue[i]).alive) ResolveAttachment(attachQueue[i]);
    attachQueue.clear();
}

// ---- what the next sync visits ------------------------------------------------------------------------

void PhysicsWorldImpl::OnNodeChanged(int slot) {
    changedMirrors.push_back(slot);
}

int PhysicsWorldImpl::MirrorFor(Node& node) {
    if (node.Watcher() == this) return node.WatchSlot();
    const int slot = TakeSlot(mirrors, freeMirrors);
    MirrorAt(slot).node = &node;
    node.Watch(this, slot);
    return slot;
}

void PhysicsWorldImpl::ReleaseMirror(int slot) {
    NodeMirror& m = MirrorAt(slot);
    if (m.body >= 0 || !m.colliders.empty()) return;
    m.node->Watch(nullptr, -1);
    m.node = nullptr;
    freeMirrors.push_back(slot);  // a report still queued for it finds no node
}

void PhysicsWorldImpl::VisitMirror(int slot) {
    NodeMirror& m = MirrorAt(slot);
    if (!m.node) return;
    m.node->ChangeSeen();
    if (m.body >= 0) QueueBody(m.body);
    for (int cid : m.colliders) {
        const int body = ColliderAt(cid).bodyId;
        if (body >= 0)
            QueueBody(body);  // a collider below its body: moved relative to it?
        else
            QueueStatic(cid);
    }
}

void PhysicsWorldImpl::QueueBody(int id) {
    BodyEntry& e = BodyAt(id);
    if (e.queued) return;
    e.queued = true;
    bodyQueue.push_back(id);
}

void PhysicsWorldImpl::MarkBodyDirty(int id) {
    BodyAt(id).dirty = true;
    QueueBody(id);
}

void PhysicsWorldImpl::QueueStatic(int colliderId) {
    ColliderEntry& c = ColliderAt(colliderId);
    if (c.queued) return;
    c.queued = true;
    staticQueue.push_back(colliderId);
}

void PhysicsWorldImpl::MarkColliderDirty(int colliderId) {
    ColliderEntry& c = ColliderAt(colliderId);
    c.dirty = true;
    if (c.bodyId >= 0)
        MarkBodyDirty(c.bodyId);
    else
        QueueStatic(colliderId);
}

void PhysicsWorldImpl::MarkJointDirty(int jointId) {
    JointEntry& j = JointAt(jointId);
    j.dirty = true;
    if (j.queued) return;
    j.queued = true;
    jointQueue.push_back(jointId);
}

// ---- shapes -----------------------------------------------------------------------------------------

void PhysicsWorldImpl::BuildShape(ColliderEntry& c, const Vector3& lossyScale) {
    const Collider& col = *c.component;
    const Vector3 s = glm::abs(lossyScale);
    if (c.shape) {
        c.shape->setUserIndex(-1);
        retiredShapes.push_back(std::move(c.shape));
    }
    switch (col.Shape()) {
        case ColliderShape::Box: {
            const Vector3 half =
                glm::max(glm::abs(static_cast<const BoxCollider&>(col).Size()) * s * 0.5f, Vector3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            box->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
            c.shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere: {
            const float r = std::max(
                static_cast<const SphereCollider&>(col).Radius() * std::max(s.x, std::max(s.y, s.z)), 1e-4f);
            c.shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ColliderShape::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(col);
            const int axis = std::clamp(cap.Direction(), 0, 2);
            const float along = s[axis];
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float r = std::max(cap.Radius() * across, 1e-4f);
            const float cylinder = std::max(cap.Height() * along - 2 * r, 0.0f);
            if (axis == 0)
                c.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 2)
                c.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else
                c.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
        }
    }
    c.shape->setUserIndex(col._id);
    c.scale = lossyScale;
    c.shapeDirty = false;
}

btTransform PhysicsWorldImpl::ColliderLocal(const Collider& collider, const btTransform& bodyFrame) const {
    const Node& n = collider.GetNode();
    const btTransform world(ToBt(glm::normalize(n.Rotation())), ToBt(n.TransformPoint(collider.Center())));
    return bodyFrame.inverse() * world;
}

// ---- bodies -----------------------------------------------------------------------------------------

float PhysicsWorldImpl::DampingFor(float drag) const {
    // Bullet scales the velocity by (1 - d)^dt per step; we want 1 / (1 + drag·dt).
    if (drag <= 0) return 0;
    const double perStep = 1.0 / (1.0 + double(drag) * fixedDt);
    return float(std::clamp(1.0 - std::pow(perStep, 1.0 / fixedDt), 0.0, 1.0));
}

void PhysicsWorldImpl::RemoveBodyFromWorld(int id) {
    BodyEntry& e = BodyAt(id);
    for (int jid : e.joints) RemoveJointConstraint(jid);
    if (e.inWorld) world.removeRigidBody(e.body.get());
    e.inWorld = false;
    for (int cid : e.colliders) {
        ColliderEntry& c = ColliderAt(cid);
        if (c.object && c.inWorld) world.removeCollisionObject(c.object.get());
        c.inWorld = false;
    }
}

void PhysicsWorldImpl::RebuildBody(int id) {
    BodyEntry& e = BodyAt(id);
    RigidBody& rb = *e.component;
    const Node& node = rb.GetNode();
    // A velocity set while the body waited for this rebuild wins over the one Bullet still holds.
    Vector3 linear = rb._velocity, angular = rb._angularVelocity;
    if (e.inWorld && !e.kinematic) {
        if (!rb._velocityPending) linear = ToVec(e.body->getLinearVelocity());
        if (!rb._angularVelocityPending) angular = ToVec(e.body->getAngularVelocity());
    }
    rb._velocityPending = rb._angularVelocityPending = false;
    if (rb._isKinematic) linear = angular = Vector3(0.0f);
    const bool wasDynamic = e.inWorld && !e.kinematic;
    const int oldDepth = e.depth;
    RemoveBodyFromWorld(id);
    if (!rb._detectCollisions) {
        // Out of the world until it detects collisions again; its velocity waits in the component.
        rb._velocity = linear;
        rb._angularVelocity = angular;
        e.kinematic = rb._isKinematic;
        e.poseVersion = node.PoseVersion();
        e.dirty = false;
        if (wasDynamic) orderDirty = true;
        return;
    }
    ++built.bodies;

    e.layer = std::clamp(node.Layer(), 0, 31);
    e.scale = node.LossyScale();
    e.depth = Depth(node);
    const btTransform frame = NodeFrame(node);

    // The body carries its solid colliders of its own layer; with none, its triggers of that layer
    // (a trigger that flies). The rest follow it as separate objects.
    int solid = 0, triggers = 0;
    for (int cid : e.colliders) {
        ColliderEntry& c = ColliderAt(cid);
        const Collider& col = *c.component;
        c.layer = std::clamp(col.GetNode().Layer(), 0, 31);
        const Vector3 scale = col.GetNode().LossyScale();
        if (c.shapeDirty || !c.shape || !SameScale(scale, c.scale)) BuildShape(c, scale);
        c.local = ColliderLocal(col, frame);
        c.poseVersion = col.GetNode().PoseVersion();
        c.onBodyNode = &col.GetNode() == &node;
        if (c.layer == e.layer) (col.IsTrigger() ? triggers : solid)++;
    }
    const bool bodyIsTrigger = solid == 0 && triggers > 0;
    std::vector<int>& list = e.colliders;
    int borneCount = 0, single = -1;
    for (int cid : list) {
        ColliderEntry& c = ColliderAt(cid);
        c.borne = c.layer == e.layer && c.component->IsTrigger() == bodyIsTrigger;
        c.dirty = false;
        if (c.borne) {
            ++borneCount;
            single = cid;
        }
    }

    btCollisionShape* shape = &emptyShape;
    e.compound.reset();
    if (borneCount == 1) {
        shape = ColliderAt(single).shape.get();
        e.comOffset = ColliderAt(single).local;
    } else if (borneCount > 1) {
        e.compound = std::make_unique<btCompoundShape>(false, borneCount);
        e.compound->setUserIndex(-1);
        for (int cid : list)
            if (ColliderAt(cid).borne)
                e.compound->addChildShape(ColliderAt(cid).local, ColliderAt(cid).shape.get());
        shape = e.compound.get();
        e.comOffset = btTransform::getIdentity();
    } else {
        e.comOffset = btTransform::getIdentity();
    }

    btRigidBody& body = *e.body;
    body.setCollisionShape(shape);
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                  btCollisionObject::CF_STATIC_OBJECT);
    if (bodyIsTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.kinematic = rb._isKinematic;
    e.sleepHaste = gDeactivationTime / rb._sleepDelay - 1.0f;
    if (e.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(flags);  // after the mass: a zero mass would also mark it static
    } else {
        body.setCollisionFlags(flags);
        const float mass = std::max(rb._mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (borneCount > 0)
            shape->calculateLocalInertia(mass, inertia);
        else
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a 0.5 m ball's
        body.setMassProps(mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    body.updateInertiaTensor();
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setAngularFactor(rb._freezeRotation ? 0.0f : 1.0f);
    body.setDamping(DampingFor(rb._drag), DampingFor(rb._angularDrag));
    const btTransform t = frame * e.comOffset;
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    e.agreed = t;
    body.setLinearVelocity(ToBt(linear));
    body.setAngularVelocity(ToBt(angular));
    body.setInterpolationLinearVelocity(ToBt(linear));
    body.setInterpolationAngularVelocity(ToBt(angular));
    const int32_t group = borneCount ? GroupOf(e.layer) : 0;
    const int32_t mask = borneCount ? MaskOf(e.layer) : 0;
    world.addRigidBody(&body, group, mask);
    if (e.kinematic) body.forceActivationState(DISABLE_DEACTIVATION);
    body.setGravity(rb._useGravity && !e.kinematic ? ToBt(gravity * rb._gravityScale) : btVector3(0, 0, 0));
    e.inWorld = true;
    rb._velocity = rb._angularVelocity = Vector3(0.0f);

    for (int cid : list) {
        ColliderEntry& c = ColliderAt(cid);
        if (c.borne) {
            RemoveOwnObject(c);
            continue;
        }
        if (!c.object) c.object = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *c.object;
        o.setCollisionShape(c.shape.get());
        int f = btCollisionObject::CF_KINEMATIC_OBJECT;
        if (c.component->IsTrigger()) f |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(f);
        o.forceActivationState(DISABLE_DEACTIVATION);
        o.setUserIndex(cid);
        o.setUserIndex2(id);
        o.setWorldTransform(frame * c.local);
        o.setInterpolationWorldTransform(frame * c.local);
        world.addCollisionObject(&o, GroupOf(c.layer), MaskOf(c.layer));
        c.inWorld = true;
    }
    // What the step's sync and write-back can leave out for this body until it is built again.
    e.comInverse = e.comOffset.inverse();
    e.centred = e.comOffset == btTransform::getIdentity();
    e.unscaled = SameScale(e.scale, Vector3(1.0f));  // a mirrored node keeps the rotation path
    e.offNodeColliders = e.followers = false;
    for (int cid : list) {
        e.offNodeColliders = e.offNodeColliders || !ColliderAt(cid).onBodyNode;
        e.followers = e.followers || !ColliderAt(cid).borne;
    }
    e.poseVersion = node.PoseVersion();
    e.dirty = false;
    MarkJointsDirty(id);
    // The write-back order changes only when a dynamic body comes, goes or moves in the tree.
    const bool dynamic = !e.kinematic;
    if (dynamic != wasDynamic || (dynamic && e.depth != oldDepth)) orderDirty = true;
}

void PhysicsWorldImpl::PlaceFollowers(int id, const btTransform& nodeFrame) {
    for (int cid : BodyAt(id).colliders) {
        ColliderEntry& c = ColliderAt(cid);
        if (c.object && c.inWorld) c.object->setWorldTransform(nodeFrame * c.local);
    }
}

void PhysicsWorldImpl::SyncBody(int id) {
    BodyEntry& e = BodyAt(id);
    // Out of the world, its node's moves are nobody's business: it is built afresh when it comes back.
    if (!e.dirty && !e.component->_detectCollisions) return;
    const Node& node = e.component->GetNode();
    if (node.Layer() != e.layer) e.dirty = true;
    if (e.offNodeColliders)
        for (int cid : e.colliders) {
            const ColliderEntry& c = ColliderAt(cid);
            if (!c.onBodyNode && c.component->GetNode().Layer() != c.layer) e.dirty = true;
        }
    const uint64_t version = node.PoseVersion();
    const bool moved = version != e.poseVersion;
    if (!e.dirty && moved) {
        // A scale change needs new shapes; the world matrix is cached, and squared lengths need no root.
        const Matrix4& m = node.LocalToWorld();
        for (int axis = 0; axis < 3; ++axis) {
            const float was = e.scale[axis];
            const float tolerance = 2e-5f * std::max(std::abs(was), 1.0f);
            if (std::abs(glm::length2(Vector3(m[axis])) - was * was) > tolerance) e.dirty = true;
        }
    }
    if (!e.dirty && e.offNodeColliders) {
        // Colliders below the body's node: moved relative to it (whether the body moved or not), or
        // scaled. Both move their versions by the same amount when only the body moved.
        for (int cid : e.colliders) {
            const ColliderEntry& c = ColliderAt(cid);
            if (c.onBodyNode) continue;
            const Node& n = c.component->GetNode();
            if (n.PoseVersion() == c.poseVersion) continue;
            if (n.PoseVersion() - version != c.poseVersion - e.poseVersion ||
                !SameScale(n.LossyScale(), c.scale))
                e.dirty = true;
        }
    }
    if (!e.dirty && !moved) return;
    if (e.dirty) {
        RebuildBody(id);
        boundsStale = true;
        return;
    }
    // The scale check above found the scale as built: a body built unscaled skips the quaternion.
    const btTransform frame = e.unscaled ? UnscaledFrame(node.LocalToWorld()) : NodeFrame(node);
    const btTransform t = e.centred ? frame : frame * e.comOffset;
    btRigidBody& body = *e.body;
    body.setWorldTransform(t);
    e.agreed = t;
    if (!e.kinematic) {
        // Moved from outside: a teleport that keeps the velocity.
        body.setInterpolationWorldTransform(t);
        body.activate(true);
    }
    if (e.followers) PlaceFollowers(id, frame);
    boundsStale = true;
    e.poseVersion = version;
    // Colliders on the body's own node move with it: only those below keep a version of their own.
    if (e.offNodeColliders)
        for (int cid : e.colliders)
            if (!ColliderAt(cid).onBodyNode)
                ColliderAt(cid).poseVersion = ColliderAt(cid).component->GetNode().PoseVersion();
}

btRigidBody* PhysicsWorldImpl::ReadyBody(int id) {
    if (id < 0) return nullptr;
    if (AttachmentsPending()) Sync();
    BodyEntry& e = BodyAt(id);
    if (e.dirty) RebuildBody(id);
    // A force on a body out of the world is lost, as one on a kinematic body is.
    return e.inWorld ? e.body.get() : nullptr;
}

// ---- static colliders ---------------------------------------------------------------------------------

void PhysicsWorldImpl::RemoveOwnObject(ColliderEntry& c) {
    if (c.object && c.inWorld) world.removeCollisionObject(c.object.get());
    c.inWorld = false;
    c.object.reset();
}

void PhysicsWorldImpl::RebuildStatic(int colliderId) {
    ColliderEntry& c = ColliderAt(colliderId);
    const Collider& col = *c.component;
    const Node& n = col.GetNode();
    if (c.object && c.inWorld) world.removeCollisionObject(c.object.get());
    c.inWorld = false;
    const Vector3 scale = n.LossyScale();
    if (c.shapeDirty || !c.shape || !SameScale(scale, c.scale)) BuildShape(c, scale);
    c.layer = std::clamp(n.Layer(), 0, 31);
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.get());
    int f = btCollisionObject::CF_STATIC_OBJECT;
    if (col.IsTrigger()) f |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(f);
    o.setUserIndex(colliderId);
    o.setUserIndex2(-1);
    const btTransform t(ToBt(glm::normalize(n.Rotation())), ToBt(n.TransformPoint(col.Center())));
    o.setWorldTransform(t);
    o.setInterpolationWorldTransform(t);
    world.addCollisionObject(&o, GroupOf(c.layer), MaskOf(c.layer));
    // Asleep, as Bullet keeps its static bodies: bounds are refreshed here when the node moves.
    o.forceActivationState(ISLAND_SLEEPING);
    c.inWorld = true;
    c.borne = false;
    c.dirty = false;
    c.poseVersion = n.PoseVersion();
}

void PhysicsWorldImpl::SyncStatic(int colliderId) {
    ColliderEntry& c = ColliderAt(colliderId);
    const Node& n = c.component->GetNode();
    if (c.dirty || c.shapeDirty || !c.inWorld || n.Layer() != c.layer) {
        RebuildStatic(colliderId);
        return;
    }
    const uint64_t version = n.PoseVersion();
    if (version == c.poseVersion) return;
    if (!SameScale(n.LossyScale(), c.scale)) {
        RebuildStatic(colliderId);
        return;
    }
    const btTransform t(ToBt(glm::normalize(n.Rotation())), ToBt(n.TransformPoint(c.component->Center())));
    c.object->setWorldTransform(t);
    world.updateSingleAabb(c.object.get());
    c.poseVersion = version;
}

// ---- joints -------------------------------------------------------------------------------------------

void PhysicsWorldImpl::MarkJointsDirty(int bodyId) {
    for (int jid : BodyAt(bodyId).joints) MarkJointDirty(jid);
}

void PhysicsWorldImpl::RemoveJointConstraint(int jointId) {
    JointEntry& j = JointAt(jointId);
    if (j.constraint) world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    MarkJointDirty(jointId);
}

void PhysicsWorldImpl::RebuildJoint(int jointId) {
    JointEntry& j = JointAt(jointId);
    RemoveJointConstraint(jointId);
    j.dirty = false;
    Joint& joint = *j.component;
    auto* own = joint.GetNode().GetComponent<RigidBody>();
    RigidBody* other = joint.ConnectedBody();
    const int a = own ? own->_id : -1;
    const int b = other ? other->_id : -1;
    for (int old : {j.bodyA, j.bodyB})
        if (old >= 0 && old != a && old != b && BodyAt(old).alive) std::erase(BodyAt(old).joints, jointId);
    j.bodyA = a;
    j.bodyB = b;
    for (int id : {a, b})
        if (id >= 0 &&
            std::find(BodyAt(id).joints.begin(), BodyAt(id).joints.end(), jointId) == BodyAt(id).joints.end())
            BodyAt(id).joints.push_back(jointId);
    if (a < 0 || b < 0 || a == b) return;
    BodyEntry& ea = BodyAt(a);
    BodyEntry& eb = BodyAt(b);
    if (ea.dirty) RebuildBody(a);
    if (eb.dirty) RebuildBody(b);
    j.dirty = false;
    const Node& na = own->GetNode();
    const Node& nb = other->GetNode();
    // Captured on the first build even when a body is out of the world: a doll whose bones join the
    // world only when it falls keeps the rest pose it was made in, not the pose it falls from.
    if (!j.framesCaptured) {
        // The rest pose is the pose the two bodies have now.
        const Vector3 axis = SafeNormalize(na.Rotation() * joint.Axis());
        const Vector3 from = joint.Kind() == JointKind::Hinge ? Vector3(0, 0, 1) : Vector3(1, 0, 0);
        const Vector3 safeAxis = glm::length2(axis) > 0 ? axis : from;
        const Quaternion turn = glm::rotation(from, safeAxis);
        const btTransform anchorWorld(ToBt(turn), ToBt(na.TransformPoint(joint.Anchor())));
        j.frameA = NodeFrame(na).inverse() * anchorWorld;
        j.frameB = NodeFrame(nb).inverse() * anchorWorld;
        j.framesCaptured = true;
    }
    if (!ea.inWorld || !eb.inWorld) return;
    const btTransform fa = ea.comOffset.inverse() * j.frameA;
    const btTransform fb = eb.comOffset.inverse() * j.frameB;
    constexpr float rad = SIMD_PI / 180.0f;
    if (joint.Kind() == JointKind::ConeTwist) {
        auto c = std::make_unique<btConeTwistConstraint>(*ea.body, *eb.body, fa, fb);
        c->setLimit(joint._limitA * rad, joint._limitB * rad, joint._limitC * rad);
        j.constraint = std::move(c);
    } else {
        auto c = std::make_unique<btHingeConstraint>(*ea.body, *eb.body, fa, fb);
        c->setLimit(joint._limitA * rad, joint._limitB * rad);
        j.constraint = std::move(c);
    }
    world.addConstraint(j.constraint.get(), true);
    ++built.joints;
}

// ---- the sync before each step and query ---------------------------------------------------------------

void PhysicsWorldImpl::Sync(bool forQuery) {
    ResolveAttachments();
    for (int slot : changedMirrors) VisitMirror(slot);
    changedMirrors.clear();
    // By index: a body's rebuild can queue its joints, never more bodies.
    for (size_t i = 0; i < bodyQueue.size(); ++i) {
        BodyEntry& e = BodyAt(bodyQueue[i]);
        if (!e.alive || !e.queued) continue;  // a freed slot, or one queued twice
        e.queued = false;
        SyncBody(bodyQueue[i]);
    }
    bodyQueue.clear();
    for (size_t i = 0; i < staticQueue.size(); ++i) {
        ColliderEntry& c = ColliderAt(staticQueue[i]);
        if (!c.alive || !c.queued) continue;
        c.queued = false;
        if (c.bodyId < 0) SyncStatic(staticQueue[i]);
    }
    staticQueue.clear();
    for (size_t i = 0; i < jointQueue.size(); ++i) {
        JointEntry& j = JointAt(jointQueue[i]);
        if (!j.alive || !j.queued) continue;
        j.queued = false;
        if (j.dirty) RebuildJoint(jointQueue[i]);
    }
    jointQueue.clear();
    retiredShapes.clear();
    if (forQuery && boundsStale) {
        RefreshBounds();
        boundsStale = false;
    }
    if (orderDirty) {
        orderDirty = false;
        dynamicOrder.clear();
        for (size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].alive && bodies[i].inWorld && !bodies[i].kinematic) dynamicOrder.push_back(int(i));
        std::sort(dynamicOrder.begin(), dynamicOrder.end(), [this](int x, int y) {
            return BodyAt(x).depth != BodyAt(y).depth ? BodyAt(x).depth < BodyAt(y).depth : x < y;
        });
    }
}

void PhysicsWorldImpl::WriteBack() {
    // Parents first: writing a parent moves its children, which are then written over.
    for (int id : dynamicOrder) {
        BodyEntry& e = BodyAt(id);
        if (!e.alive || !e.inWorld || e.kinematic || !e.body->isActive()) continue;
        Node& node = e.component->GetNode();
        const btTransform& bodyFrame = e.body->getWorldTransform();
        // A body at rest that Bullet keeps awake: writing it would tell every body below it that it
        // moved, and wake the sleeping ones.
        if (node.PoseVersion() == e.poseVersion && bodyFrame == e.agreed) continue;
        e.agreed = bodyFrame;
        const btTransform frame = e.centred ? bodyFrame : bodyFrame * e.comInverse;
        // Not reported back to this world: the pose came from it. Watched nodes below still report.
        node.SetPoseForWatcher(ToVec(frame.getOrigin()), ToQuat(frame.getRotation()));
        e.poseVersion = node.PoseVersion();
        if (e.offNodeColliders)
            for (int cid : e.colliders)
                if (!ColliderAt(cid).onBodyNode)
                    ColliderAt(cid).poseVersion = ColliderAt(cid).component->GetNode().PoseVersion();
        if (e.followers) PlaceFollowers(id, frame);
        boundsStale = true;
    }
}

void PhysicsWorldImpl::RefreshBounds() {
    // What Bullet's own refresh would do, in its order, less the objects that stand where their
    // bounds were last computed: those calls change nothing in the broadphase, and the animated
    // bones and followers of every fighter are most of the world.
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        if (!o->isActive()) continue;
        // Dynamic bodies are moved by Bullet's step too, which leaves no mark on them.
        BodyEntry* dynamic = nullptr;
        if (!o->isStaticOrKinematicObject()) {
            const int id = o->getUserIndex2();
            if (id >= 0 && size_t(id) < bodies.size()) dynamic = &BodyAt(id);
        }
        if (BoundsFresh(*o) && (!dynamic || dynamic->boundsStep == stepCount)) continue;
        world.updateSingleAabb(o);
        MarkBoundsFresh(*o);
        if (dynamic) dynamic->boundsStep = stepCount;
    }
}

void PhysicsWorldImpl::MarkActiveBoundsFresh() {
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        if (objects[i]->isActive()) MarkBoundsFresh(*objects[i]);
}

void PhysicsWorldImpl::MarkAllDirty() {
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].alive) MarkBodyDirty(int(i));
    for (size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i].alive && colliders[i].bodyId < 0) MarkColliderDirty(int(i));
}

}  // namespace Platform
