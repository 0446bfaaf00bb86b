// Base of every engine object (nodes, components, assets) and the generational slot table behind Ref<T>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

struct ObjectHandle {
    uint32_t index = 0;       // slot in the table; 0 is never used
    uint32_t generation = 0;  // matches the slot's generation while the object lives
    uint32_t table = 0;       // the engine whose table holds the slot (its Id); 0: made with no engine
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return _handle; }
    // Unique among the objects of one engine (slots are reused, generations are not); the same
    // sequence of creations gives the same ids in every engine.
    uint64_t InstanceId() const { return (uint64_t(_handle.generation) << 32) | _handle.index; }

    // True from Destroy until the object is gone (for a node or a component, also when a node above
    // it was destroyed): such an object takes no further trigger, UI or animation events.
    virtual bool IsDestroying() const { return _destroying || _destroyQueued; }

protected:
    friend class Engine;
    friend class Scene;
    // What the object is, so destroying it needs no dynamic cast; set by Node and Component.
    enum class Kind : uint8_t { Other, Node, Component };
    Kind _kind = Kind::Other;
    bool _destroying = false;     // being taken apart now: its destruction handlers run
    bool _destroyQueued = false;  // Destroy was called; it goes at the end of the frame

private:
    ObjectHandle _handle;
};

// The slot table of one engine. An object registers in the table of the engine running when it is
// made, so every engine numbers its objects from the start and a handle kept from an engine that is
// gone never resolves in a later one. Objects made with no engine running share one table of their own.
class ObjectTable {
public:
    explicit ObjectTable(uint32_t id) : _id(id) {}
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    static ObjectHandle Register(Object* object);
    static void Unregister(ObjectHandle handle);
    static Object* Resolve(ObjectHandle handle);
    // Objects alive in the running engine's table (or the engine-less one when none runs).
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };
    // The table a handle of `id` lives in, or nullptr once its engine is gone.
    static ObjectTable* Find(uint32_t id);
    static ObjectTable& ForNewObject();

    uint32_t _id;
    std::vector<Slot> _slots{Slot{}};  // slot 0 stays empty so a default handle never resolves
    uint32_t _freeHead = 0;
    size_t _live = 0;
};

}  // namespace Platform
