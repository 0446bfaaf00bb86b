// Haptics: holds the running engine's backend, the desktop one by default.
#include "platform/haptics/haptics.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/haptics/desktop_haptics.h"

namespace Platform::Haptics {
namespace {
// The backend sits in an object owned by the engine and is never null, so Backend() can
// dereference it unchecked. Install() keeps that rule by putting a desktop backend in place of a
// null one.
struct Installed {
    std::unique_ptr<HapticsBackend> backend = std::make_unique<DesktopHaptics>();
};
}  // namespace

HapticsBackend& Backend() {
    if (Engine* engine = Engine::Current()) return *engine->Owned<Installed>().backend;
    // Shared by all calls made with no engine, so callers still get a valid reference.
    static DesktopHaptics engineLess;
    return engineLess;
}

void Install(std::unique_ptr<HapticsBackend> backend) {
    Engine* engine = Engine::Current();
    if (!engine) {
        if (backend) Log::Error("Haptics: a backend cannot be installed with no engine running");
        return;
    }
    // The assignment destroys the previous backend, so references taken earlier from Backend()
    // must not be used afterwards.
    engine->Owned<Installed>().backend = backend ? std::move(backend) : std::make_unique<DesktopHaptics>();
}

}  // namespace Platform::Haptics
