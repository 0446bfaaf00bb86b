// Browser haptics: the page's vibration motor (navigator.vibrate), where the browser has one.
#pragma once

#include <memory>

#include "platform/haptics/haptics.h"

namespace Platform {

// Each request becomes one vibration pattern, in milliseconds of buzzing and rest. A browser that
// cannot vibrate, or a page nobody has touched yet (the browser refuses it then), gets no call.
std::unique_ptr<HapticsBackend> CreateBrowserHaptics();

}  // namespace Platform
