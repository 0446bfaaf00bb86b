// MonoHelpers: the singleton's creation and removal.
#include "tessel/time/mono_helpers.h"

#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "tessel/service_instance.h"

namespace Tessel {

// Awake claims the static slot for the first instance and has a later one's node switched off and
// destroyed; OnDestroy empties the slot only for its holder.
MonoHelpers* MonoHelpers::_instance = nullptr;

void MonoHelpers::Awake() {
    if (!ClaimServiceInstance(*this, _instance, DuplicateRemoval::DeactivateAndDestroy)) return;
}

void MonoHelpers::OnDestroy() {
    ReleaseServiceInstance(*this, _instance);
}

}  // namespace Tessel
