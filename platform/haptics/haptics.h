// Haptics: the three vibration requests a platform backend serves, and the backend in use.
#pragma once

#include <memory>

namespace Platform {

enum class HapticStrength { Light = 0, Medium = 1, Heavy = 2 };
enum class HapticKind { Success = 0, Warning = 1, Error = 2 };

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Impact(HapticStrength strength) = 0;
    virtual void Notification(HapticKind kind) = 0;
    virtual void Selection() = 0;
};

// The backend belongs to the running engine, so a new engine starts with the desktop one.
namespace Haptics {
// The running engine's backend; the desktop backend until another is installed, or when no engine
// runs.
HapticsBackend& Backend();
// Replaces the running engine's backend; nullptr goes back to the desktop backend. With no engine
// running a backend is refused with an error.
void Install(std::unique_ptr<HapticsBackend> backend);
}  // namespace Haptics

}  // namespace Platform
