// Fitting a window's size inside a bound.
#include "platform/app/window_size.h"

#include <algorithm>

namespace Platform {

WindowSize FitWindow(WindowSize wanted, WindowSize bound) {
    if (wanted.width <= bound.width && wanted.height <= bound.height) return wanted;
    const double scale = std::min(static_cast<double>(bound.width) / wanted.width,
                                  static_cast<double>(bound.height) / wanted.height);
    // A long thin window would keep its shape only by losing its short side altogether (16384x64 on
    // a 1280-pixel screen would be 1280x5): the short side keeps the smallest size instead.
    const auto side = [scale](int wantedSide, int boundSide) {
        const int fitted = static_cast<int>(wantedSide * scale);
        return std::clamp(fitted, std::min(kMinWindowSide, boundSide), boundSide);
    };
    return {side(wanted.width, bound.width), side(wanted.height, bound.height)};
}

}  // namespace Platform
