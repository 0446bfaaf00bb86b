// PoolableElement: the component on every pooled copy; links it to its pool and raises its hand-out events.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "tessel/pools/ipool.h"
#include "tessel/pools/ipoolable.h"

namespace Tessel {

class PoolableElement : public Platform::Component, public IPoolable {
public:
    IPool* Pool() const { return _pool.Get(); }
    // The pool must be a scene object (a component), so the link reads as empty once it is gone.
    void SetPool(IPool* pool);

    bool Return() override;
    bool Remove() override;
    void _onActivated() override;
    void _onDeactivated() override;

    Platform::Event<> OnActivatedEvent;
    Platform::Event<> OnDeactivatedEvent;

private:
    Platform::Ref<IPool> _pool;
};

}  // namespace Tessel
