// IPool: hands out and takes back reusable copies of one template node.
#pragma once

#include "platform/engine/node.h"

namespace Tessel {

class IPool {
public:
    virtual ~IPool() = default;

    // A copy in use (activated); the pool grows by one when none is free.
    virtual Platform::Node* Get() = 0;
    template <class T>
    T* Get() {
        Platform::Node* node = Get();
        return node ? node->GetComponent<T>() : nullptr;
    }
    // False, changing nothing, for a node that is not in use from this pool.
    virtual bool Return(Platform::Node* node) = 0;
    virtual void ReturnAll() = 0;
    // Ends a copy for good; false for a node this pool does not hold.
    virtual bool Remove(Platform::Node* node) = 0;
    virtual void RemoveAll() = 0;
};

}  // namespace Tessel
