// The generational slot table: freed slots bump their generation so old handles read as empty.
#include "platform/engine/object.h"

#include <vector>

#include "platform/engine/assert.h"

namespace Platform {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a default handle never resolves
    uint32_t freeHead = 0;
    size_t live = 0;
};
Table& GetTable() {
    static Table table;
    return table;
}
}  // namespace

ObjectHandle ObjectTable::Register(Object* object) {
    Table& t = GetTable();
    uint32_t index;
    if (t.freeHead != 0) {
        index = t.freeHead;
        t.freeHead = t.slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

void ObjectTable::Unregister(ObjectHandle handle) {
    Table& t = GetTable();
    // A handle is unregistered once, by its own object: anything else is a double free.
    PLATFORM_ASSERT(handle.index != 0 && handle.index < t.slots.size() &&
                    t.slots[handle.index].generation == handle.generation);
    Slot& s = t.slots[handle.index];
    s.object = nullptr;
    ++s.generation;
    s.nextFree = t.freeHead;
    t.freeHead = handle.index;
    --t.live;
}

Object* ObjectTable::Resolve(ObjectHandle handle) {
    const Table& t = GetTable();
    if (handle.index == 0 || handle.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
}

size_t ObjectTable::LiveCount() {
    return GetTable().live;
}

Object::Object() : _handle(ObjectTable::Register(this)) {}
Object::~Object() {
    ObjectTable::Unregister(_handle);
}

}  // namespace Platform
