// Trigger contacts: the broadphase pair filter, touching pairs read from Bullet's manifolds after each
// step, and enter/stay/exit dispatched to the components of both sides once Bullet is done.
#include <algorithm>

#include "platform/engine/node.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/world_impl.h"

namespace Platform {
namespace {

// The smaller id goes in the high half, so a pair gives one key whichever way round Bullet reports
// it: ids 7 and 3, or 3 and 7, both give 0x0000000300000007. Ids must not be negative;
// CollectContacts drops those before it builds a key.
uint64_t PairKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(uint32_t(a)) << 32) | uint32_t(b);
}
int KeyFirst(uint64_t key) {
    return int(key >> 32);
}
int KeySecond(uint64_t key) {
    return int(key & 0xffffffffu);
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask)) return false;
    if (!(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask)) return false;
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    // The second user index is read as the body id, negative for a collider without a body.
    const int bodyA = a->getUserIndex2(), bodyB = b->getUserIndex2();
    if (bodyA < 0 && bodyB < 0) return false;                               // two static colliders
    if (bodyA >= 0 && bodyA == bodyB) return false;                         // parts of one body
    // This has to come before the last test: a trigger on a kinematic body would otherwise never
    // meet a static collider, as neither side there can respond.
    if (!a->hasContactResponse() || !b->hasContactResponse()) return true;  // a trigger: events
    return !(a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject());
}

// Returns -1 for a null shape, an id outside the table or a slot no longer alive. The range is
// tested first because ColliderAt asserts on a bad id.
int PhysicsWorldImpl::ColliderIdOfShape(const btCollisionShape* shape) const {
    if (!shape) return -1;
    const int id = shape->getUserIndex();
    if (id < 0 || size_t(id) >= colliders.size() || !ColliderAt(id).alive) return -1;
    return id;
}

// One body can carry several colliders as children of a compound, so the child index picks which
// one was touched. For a plain shape the index is ignored.
int PhysicsWorldImpl::ColliderIdOf(const btCollisionObject* object, int childIndex) const {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape && shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return -1;
        shape = compound->getChildShape(childIndex);
    }
    return ColliderIdOfShape(shape);
}

RigidBody* PhysicsWorldImpl::BodyOfCollider(int colliderId) const {
    const int b = ColliderAt(colliderId).bodyId;
    return b >= 0 ? BodyAt(b).component : nullptr;
}

// Compares against the pairs left by the previous call, so it must run once per step: each further
// call would queue another Stay for every touching pair.
void PhysicsWorldImpl::CollectContacts() {
    touching.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a->hasContactResponse() && b->hasContactResponse()) continue;  // solid pairs raise no events
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Bullet keeps points whose surfaces are slightly apart; a positive distance is a gap,
            // not a touch.
            if (pt.getDistance() > 0) continue;
            const int ca = ColliderIdOf(a, pt.m_index0);
            const int cb = ColliderIdOf(b, pt.m_index1);
            if (ca < 0 || cb < 0 || ca == cb) continue;
            touching.push_back(PairKey(ca, cb));
            // Without a compound, every further point would name the same two colliders. With one,
            // later points may belong to other children, so all are read.
            if (!a->getCollisionShape()->isCompound() && !b->getCollisionShape()->isCompound()) break;
        }
    }
    // A compound pair can push the same key once per point. The merge below needs both lists
    // sorted and free of duplicates.
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());

    // Merge with the last step: new pairs enter, lost pairs exit, every touching pair stays.
    size_t i = 0, j = 0;
    auto queue = [this](TriggerEventKind kind, uint64_t key) { QueueEvent(kind, key); };
    while (i < touching.size() || j < previous.size()) {
        // For example, with previous {3-7, 4-9} and touching {4-9, 5-6}: 3-7 exits, 4-9 stays,
        // then 5-6 enters and stays in the same step.
        if (j >= previous.size() || (i < touching.size() && touching[i] < previous[j])) {
            queue(TriggerEventKind::Enter, touching[i]);
            queue(TriggerEventKind::Stay, touching[i]);
            ++i;
        } else if (i >= touching.size() || previous[j] < touching[i]) {
            queue(TriggerEventKind::Exit, previous[j]);
            ++j;
        } else {
            queue(TriggerEventKind::Stay, touching[i]);
            ++i;
            ++j;
        }
    }
    std::swap(touching, previous);
}

// Compacts `previous` in place, keeping its order, which the merge in CollectContacts relies on.
// To send exits, call it while the collider's entry still has its component and body id, since
// QueueEvent reads both. A pair still touching at the next step enters again.
void PhysicsWorldImpl::DropPairsOf(int colliderId, bool sendExit) {
    size_t kept = 0;
    for (size_t i = 0; i < previous.size(); ++i) {
        const uint64_t key = previous[i];
        if (KeyFirst(key) != colliderId && KeySecond(key) != colliderId) {
            previous[kept++] = key;
            continue;
        }
        if (sendExit) QueueEvent(TriggerEventKind::Exit, key);
    }
    // The exits go out with the next dispatch (the running one, or the next step's), never inside
    // the call that ended the contact.
    previous.resize(kept);
}

void PhysicsWorldImpl::QueueEvent(TriggerEventKind kind, uint64_t key) {
    const int ia = KeyFirst(key), ib = KeySecond(key);
    Collider* a = ColliderAt(ia).component;
    Collider* b = ColliderAt(ib).component;
    RigidBody* ra = BodyOfCollider(ia);
    RigidBody* rb = BodyOfCollider(ib);
    events.push_back({kind, Ref<Collider>(a), Ref<Collider>(b), Ref<Node>(ra ? &ra->GetNode() : nullptr),
                      Ref<Node>(rb ? &rb->GetNode() : nullptr)});
}

// Tells the collider's own node first, then its body's node if that is a different one, so a
// handler on a shared node is called once.
void PhysicsWorldImpl::Deliver(TriggerEventKind kind, Collider& self, Node* bodyNode, Collider& other) {
    Node& node = self.GetNode();
    // Held by reference and re-read before every call: a handler may remove either node, either
    // collider or any component, at once or at the end of the frame.
    const Ref<Node> targets[2] = {Ref<Node>(&node), Ref<Node>(bodyNode != &node ? bodyNode : nullptr)};
    const Ref<Collider> selfRef(&self), otherRef(&other);
    for (const Ref<Node>& targetRef : targets) {
        for (size_t i = 0;; ++i) {
            Node* target = targetRef.Get();
            if (!target || i >= target->Components().size()) break;
            Component* c = target->Components()[i].get();
            // Most components (bodies, colliders, renderers) have no trigger handler to call.
            if (!c->ReceivesTriggers()) continue;
            // The references are tested before `self` and `other` are used, as either may be gone
            // by now. Losing a collider ends the whole delivery, losing the node ends only that
            // node's turn, and a component being destroyed is merely skipped.
            if (!selfRef || !otherRef || self.IsDestroying() || other.IsDestroying()) return;
            if (target->IsDestroying() || !target->ActiveInHierarchy()) break;
            if (c->IsDestroying()) continue;
            switch (kind) {
                case TriggerEventKind::Enter:
                    c->OnTriggerEnter(other);
                    break;
                case TriggerEventKind::Stay:
                    c->OnTriggerStay(other);
                    break;
                case TriggerEventKind::Exit:
                    c->OnTriggerExit(other);
                    break;
            }
        }
    }
}

// A handler that gets back here returns at once; the outer loop delivers whatever it queued.
void PhysicsWorldImpl::DispatchEvents() {
    if (dispatching) return;
    dispatching = true;
    // The size is read again each time round, so events queued by handlers go out in this same
    // pass.
    for (size_t i = 0; i < events.size(); ++i) {
        // Copied, because a handler may queue an event and make the vector reallocate.
        const TriggerEvent e = events[i];
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? e.a : e.b).Get();
            Collider* other = (side == 0 ? e.b : e.a).Get();
            // Checked again for the second side, since the first side's handlers may have
            // destroyed either collider.
            if (!self || !other || self->IsDestroying() || other->IsDestroying()) break;
            Deliver(e.kind, *self, (side == 0 ? e.aBody : e.bBody).Get(), *other);
        }
    }
    events.clear();
    dispatching = false;
}

}  // namespace Platform
