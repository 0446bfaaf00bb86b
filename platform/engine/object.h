// Base of every engine object (nodes, components, assets) and the generational slot table behind Ref<T>.
#pragma once

#include <cstdint>
#include <string>

namespace Platform {

struct ObjectHandle {
    uint32_t index = 0;       // slot in the table; 0 is never used
    uint32_t generation = 0;  // matches the slot's generation while the object lives
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return _handle; }
    // Unique for the life of the process (slots are reused, generations are not).
    uint64_t InstanceId() const { return (uint64_t(_handle.generation) << 32) | _handle.index; }

    // True between Destroy and the end of the frame that removes the object.
    bool IsDestroying() const { return _destroying; }

protected:
    friend class Engine;
    friend class Scene;
    // What the object is, so destroying it needs no dynamic cast; set by Node and Component.
    enum class Kind : uint8_t { Other, Node, Component };
    Kind _kind = Kind::Other;
    bool _destroying = false;

private:
    ObjectHandle _handle;
};

// Slot table shared by all objects of the process: a handle resolves while its generation matches.
class ObjectTable {
public:
    static ObjectHandle Register(Object* object);
    static void Unregister(ObjectHandle handle);
    static Object* Resolve(ObjectHandle handle);
    static size_t LiveCount();
};

}  // namespace Platform
