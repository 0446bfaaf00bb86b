// The size a window opens at: shrunk to fit a bound, keeping its shape, never below the smallest side.
#pragma once

namespace Platform {

// Below this a side shows nothing usable; the command line asks for no less.
inline constexpr int kMinWindowSide = 64;

struct WindowSize {
    int width;
    int height;
    bool operator==(const WindowSize&) const = default;
};

// `wanted` when it fits inside `bound`; else scaled down to fit, keeping its shape, except that neither
// side goes below kMinWindowSide (or the bound's side, when that is smaller still).
WindowSize FitWindow(WindowSize wanted, WindowSize bound);

}  // namespace Platform
