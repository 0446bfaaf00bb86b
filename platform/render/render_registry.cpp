// RenderRegistry: one per engine; components leave it when disabled or destroyed, and it goes with
// its engine.
#include "platform/render/render_registry.h"

#include "platform/engine/engine.h"

namespace Platform {

RenderRegistry& RenderRegistry::Get() {
    return Engine::Get().Owned<RenderRegistry>();
}

}  // namespace Platform
