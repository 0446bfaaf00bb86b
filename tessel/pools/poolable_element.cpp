// PoolableElement: forwards give-back and removal to the owning pool and raises the hand-out events.
#include "tessel/pools/poolable_element.h"

#include "platform/engine/node.h"

namespace Tessel {

void PoolableElement::SetPool(IPool* pool) {
    _pool = Platform::Ref<IPool>(pool, dynamic_cast<const Platform::Object*>(pool));
}

bool PoolableElement::Return() {
    IPool* pool = _pool.Get();
    return pool && pool->Return(&GetNode());
}

bool PoolableElement::Remove() {
    IPool* pool = _pool.Get();
    return pool && pool->Remove(&GetNode());
}

void PoolableElement::_onActivated() {
    OnActivatedEvent.Raise();
}

void PoolableElement::_onDeactivated() {
    OnDeactivatedEvent.Raise();
}

}  // namespace Tessel
