// IPoolable: the part of a pooled copy that knows its pool and hears when it is handed out or given back.
#pragma once

namespace Tessel {

class IPoolable {
public:
    virtual ~IPoolable() = default;

    virtual bool Return() = 0;
    virtual bool Remove() = 0;
    // Called by the pool right after the copy was activated / deactivated.
    virtual void _onActivated() = 0;
    virtual void _onDeactivated() = 0;
};

}  // namespace Tessel
