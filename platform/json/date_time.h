// DateTime: a point in time, UTC, to the millisecond; for code that keeps times without reading JSON
// (the current time is UtcNow(), in platform/engine/utc_clock.h).
#pragma once

#include <chrono>

namespace Platform {

using DateTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

}  // namespace Platform
