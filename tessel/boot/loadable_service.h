// Services that need time to load: found as assets in the resources folder, waited for by the boot.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/resources.h"

namespace Tessel {

class ILoadableService {
public:
    virtual ~ILoadableService() = default;
    virtual int Order() const = 0;
    // Called once; the service may run its own routines on `caller`.
    virtual void StartLoad(Platform::Component& caller) = 0;
    // Asked once per frame until it answers true.
    virtual bool IsLoaded() = 0;
};

// The base of loadable service assets. The boot starts them in load order; Order is not used to sort.
class ServiceInitializer : public Platform::Asset, public ILoadableService {
public:
    int Order() const override { return order; }

    int order = 0;
};

}  // namespace Tessel
