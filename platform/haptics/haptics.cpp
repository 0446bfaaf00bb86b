// Haptics: holds the backend in use, the desktop one by default.
#include "platform/haptics/haptics.h"

#include "platform/haptics/desktop_haptics.h"

namespace Platform::Haptics {
namespace {
std::unique_ptr<HapticsBackend>& Installed() {
    static std::unique_ptr<HapticsBackend> backend = std::make_unique<DesktopHaptics>();
    return backend;
}
}  // namespace

HapticsBackend& Backend() {
    return *Installed();
}

void Install(std::unique_ptr<HapticsBackend> backend) {
    Installed() = backend ? std::move(backend) : std::make_unique<DesktopHaptics>();
}

}  // namespace Platform::Haptics
