// Ref<T>: a kept reference to an engine object that reads as empty once the object is destroyed.
#pragma once

#include <type_traits>

#include "platform/engine/object.h"

namespace Platform {

// Holds the object's generational handle and a typed pointer. The pointer is only handed out while the
// handle still resolves, so a Ref can be kept across frames safely. T may be an interface the object
// implements, in which case the owning Object is given explicitly.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U,
              class = std::enable_if_t<std::is_convertible_v<U*, T*> && std::is_base_of_v<Object, U>>>
    Ref(U* object) : _ptr(object), _handle(object ? object->Handle() : ObjectHandle{}) {}
    Ref(T* ptr, const Object* owner) : _ptr(ptr), _handle(owner && ptr ? owner->Handle() : ObjectHandle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.RawUnchecked()), _handle(other.Handle()) {}

    T* Get() const { return ObjectTable::Resolve(_handle) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool Is(const T* object) const { return object && Get() == object; }

    ObjectHandle Handle() const { return _handle; }
    T* RawUnchecked() const { return _ptr; }

private:
    T* _ptr = nullptr;
    ObjectHandle _handle;
};

// Ref to an object through a dynamic cast: empty when the object is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    U* u = ref.Get();
    T* t = dynamic_cast<T*>(u);
    if (!t) return {};
    if constexpr (std::is_base_of_v<Object, U>)
        return Ref<T>(t, static_cast<const Object*>(u));
    else
        return Ref<T>(t, dynamic_cast<const Object*>(u));
}

}  // namespace Platform
