// The one rule every framework service shares: the first instance is the service and survives scene
// loads; a later one removes its own node.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/node.h"

namespace Tessel {

// How a second instance removes itself.
enum class DuplicateRemoval {
    Destroy,               // at the end of the frame
    DeactivateAndDestroy,  // switched off now, freed at the end of the frame
    DestroyImmediate,      // at once; the caller must not touch the component afterwards
};

// Called from a service's creation handler. Returns true when `self` became the instance (its node is
// then marked to survive scene loads); false when another instance exists and `self` is removed.
template <class Service>
bool ClaimServiceInstance(Service& self, Service*& instance, DuplicateRemoval removal) {
    if (instance && instance != &self) {
        Platform::Node& node = self.GetNode();
        switch (removal) {
            case DuplicateRemoval::Destroy:
                Platform::Destroy(&node);
                break;
            case DuplicateRemoval::DeactivateAndDestroy:
                node.SetActive(false);
                Platform::Destroy(&node);
                break;
            case DuplicateRemoval::DestroyImmediate:
                Platform::DestroyImmediate(&node);
                break;
        }
        return false;
    }
    instance = &self;
    Platform::DontDestroyOnLoad(self.GetNode());
    return true;
}

// The matching destruction handler step: the service's slot empties when its instance goes.
template <class Service>
void ReleaseServiceInstance(const Service& self, Service*& instance) {
    if (instance == &self) instance = nullptr;
}

}  // namespace Tessel
