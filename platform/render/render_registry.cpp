// RenderRegistry: one per process; components leave it when disabled or destroyed, so it empties with the
// engine.
#include "platform/render/render_registry.h"

namespace Platform {

RenderRegistry& RenderRegistry::Get() {
    static RenderRegistry registry;
    return registry;
}

}  // namespace Platform
