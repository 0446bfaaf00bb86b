// Fitting a window inside the screen or the largest picture: its shape is kept, but a long thin one
// keeps a usable short side.
#include "platform/app/window_size.h"

#include <gtest/gtest.h>

using Platform::FitWindow;
using Platform::WindowSize;

TEST(WindowSizeTest, AWindowIsShrunkToFitKeepingItsShapeAndItsSmallestSide) {
    const struct {
        WindowSize wanted, bound, fitted;
    } cases[] = {
        {{540, 1080}, {1280, 1024}, {512, 1024}},   // shape kept
        {{540, 960}, {1280, 1024}, {540, 960}},     // fits: as asked
        {{16000, 300}, {8192, 8192}, {8192, 153}},  // shape kept, the short side still usable
        {{16384, 64}, {8192, 8192}, {8192, 64}},    // not 8192x32
        {{16384, 64}, {1280, 1024}, {1280, 64}},    // not 1280x5
        {{64, 16384}, {1280, 1024}, {64, 1024}},   {{16384, 16384}, {1280, 1024}, {1024, 1024}},
        {{200, 100}, {40, 30}, {40, 30}},  // a bound below the smallest side is the most there is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wanted.width) + "x" + std::to_string(c.wanted.height) + " in " +
                     std::to_string(c.bound.width) + "x" + std::to_string(c.bound.height));
        const WindowSize fitted = FitWindow(c.wanted, c.bound);
        EXPECT_EQ(fitted.width, c.fitted.width);
        EXPECT_EQ(fitted.height, c.fitted.height);
    }
}
