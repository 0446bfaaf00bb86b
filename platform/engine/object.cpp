// The generational slot tables: freed slots bump their generation so old handles read as empty.
#include "platform/engine/object.h"

#include "platform/engine/assert.h"
#include "platform/engine/engine.h"

namespace Platform {
namespace {
ObjectTable& EngineLessTable() {
    // Built on first use, so an object made during static initialization already finds its table.
    static ObjectTable table(0);
    return table;
}
}  // namespace

ObjectTable* ObjectTable::Find(uint32_t id) {
    if (id == 0) return &EngineLessTable();
    Engine* engine = Engine::Current();
    return engine && engine->Id() == id ? &engine->Objects() : nullptr;
}

ObjectTable& ObjectTable::ForNewObject() {
    Engine* engine = Engine::Current();
    return engine ? engine->Objects() : EngineLessTable();
}

ObjectHandle ObjectTable::Register(Object* object) {
    ObjectTable& t = ForNewObject();
    uint32_t index;
    // A head of 0 means no free slot, which works because slot 0 is never handed out. The list is
    // last in, first out: after slots 3 and then 5 are freed, the next object gets 5.
    if (t._freeHead != 0) {
        index = t._freeHead;
        t._freeHead = t._slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(t._slots.size());
        t._slots.push_back(Slot{});
    }
    t._slots[index].object = object;
    ++t._live;
    return {index, t._slots[index].generation, t._id};
}

void ObjectTable::Unregister(ObjectHandle handle) {
    // An object that outlived its engine (an asset someone still holds) has no table left to leave.
    ObjectTable* t = Find(handle.table);
    if (!t) return;
    PLATFORM_ASSERT(
        handle.index < t->_slots.size() && t->_slots[handle.index].generation == handle.generation,
        "a handle of an object that is gone, or of another table");
    Slot& s = t->_slots[handle.index];
    s.object = nullptr;
    // With slot 4 at generation 1, freeing it makes this 2: the old handle {4, 1} stops resolving,
    // and the next object there gets {4, 2}.
    ++s.generation;
    s.nextFree = t->_freeHead;
    t->_freeHead = handle.index;
    --t->_live;
}

Object* ObjectTable::Resolve(ObjectHandle handle) {
    const ObjectTable* t = Find(handle.table);
    // A default handle names table 0, which always exists, so it is the index check that turns it
    // away.
    if (!t || handle.index == 0 || handle.index >= t->_slots.size()) return nullptr;
    const Slot& s = t->_slots[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
}

size_t ObjectTable::LiveCount() {
    return ForNewObject()._live;
}

Object::Object() : _handle(ObjectTable::Register(this)) {}
// The base destructor runs after those of derived classes, so the slot is given up last.
Object::~Object() {
    ObjectTable::Unregister(_handle);
}

}  // namespace Platform
