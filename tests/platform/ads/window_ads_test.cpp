// The ads in a real window over the engine demo: the banner, the interstitial and the rewarded video
// drawn with the GL backend, their controls clicked with the scripted pointer, at 9:16 and 3:4, with
// a screenshot of each and no GL error.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ads_fixture.h"
#include "platform/app/demo/demo_scene.h"
#include "platform/app/screenshot.h"
#include "platform/app/window.h"
#include "platform/render/renderer.h"

using namespace Platform;
using Strings = std::vector<std::string>;

namespace {

class WindowAdsTest : public Testing::AdsFixture {
protected:
    void TearDown() override {
        window.reset();  // the window's GL objects go while the engine still exists
        AdsFixture::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            window->PumpEvents();
            Tick();
            window->Present();
        }
    }
    void Click(const UiRect& rect) {
        PointerScript script(*input);
        script.InjectPress(rect.Center(), PointerSource::Mouse);
        Frames(1);
        script.InjectRelease(rect.Center(), PointerSource::Mouse);
        Frames(1);
    }
    void Shot(const std::string& name) {
        std::string error;
        const std::string path = std::string(SNOWFIGHT_BINARY_DIR) + "/ads_" + name + "_" + size + ".png";
        EXPECT_TRUE(SaveScreenshot(*Renderer::Current(), path, error)) << error;
    }
    // How many sampled pixels of `rect` are within a few steps of `rgb`.
    double ShareOfColour(const UiRect& rect, uint8_t r, uint8_t g, uint8_t b) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(Renderer::Current()->ReadPixels(w, h, rgba));
        int near = 0, total = 0;
        for (int y = static_cast<int>(rect.min.y) + 2; y < static_cast<int>(rect.Max().y) - 2; y += 3)
            for (int x = static_cast<int>(rect.min.x) + 2; x < static_cast<int>(rect.Max().x) - 2; x += 3) {
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const uint8_t* p =
                    &rgba[(static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
                          4];
                ++total;
                near += std::abs(p[0] - r) < 12 && std::abs(p[1] - g) < 12 && std::abs(p[2] - b) < 12;
            }
        return total ? static_cast<double>(near) / total : 0;
    }

    // Opens the demo and the window, and starts an SDK whose ads are always ready.
    bool Open(int width, int height) {
        size = std::to_string(width) + "x" + std::to_string(height);
        demo = &BuildDemo(engine());
        WindowOptions options;
        options.width = width;
        options.height = height;
        std::string error;
        window = Window::Open(engine(), options, error);
        if (!window) return false;
        LocalAdsSettings settings = WithMode(Plain(), LocalAdsMode::Ready);
        settings.videoSeconds = 2;
        settings.interstitialCountdownSeconds = 1.5;
        Start(settings);
        Frames(3);
        return true;
    }

    void Tour() {
        // The banner over the demo's bottom edge.
        ASSERT_TRUE(sdk->ShowBanner(BannerPosition::Bottom));
        Frames(3);
        const UiRect banner = screen->BannerRect();
        const float scale = screen->Widgets().canvas->ScaleFactor();
        EXPECT_NEAR(banner.size.y, 150 * scale, 1.0f);
        EXPECT_FLOAT_EQ(banner.min.y, 0);
        EXPECT_GT(ShareOfColour(banner, 247, 250, 255), 0.4) << "the strip's own light colour";
        Shot("banner");

        // The interstitial counts down, then offers its close.
        ASSERT_TRUE(sdk->ShowInterstitial());
        Frames(20);
        EXPECT_FALSE(screen->IsCloseShown());
        Click(screen->Widgets().interstitial.picture->ScreenRect());
        EXPECT_TRUE(screen->IsCardOpen()) << "the picture is no close control";
        Shot("interstitial_countdown");
        Frames(80);
        ASSERT_TRUE(screen->IsCloseShown());
        Shot("interstitial_close");
        Click(screen->CloseControlRect());
        EXPECT_FALSE(screen->IsCardOpen());

        // The rewarded video: a click on its call to action, then watched to its end and closed.
        ASSERT_TRUE(sdk->ShowRewardedVideo());
        Frames(50);
        Shot("video_playing");
        const Image* bar = screen->Widgets().video.progress.Get();
        ASSERT_TRUE(bar);
        EXPECT_GT(bar->FillAmount(), 0.3f);
        EXPECT_LT(bar->FillAmount(), 0.6f);
        Click(screen->LearnMoreRect());
        Frames(80);
        Shot("video_finished");
        Click(screen->CloseControlRect());
        EXPECT_FALSE(screen->IsCardOpen());
        Frames(3);
        Shot("after");

        EXPECT_EQ(demo->clicks, 0) << "no tap on a card reached the demo's button";
        EXPECT_EQ(Notes(), (Strings{"loaded precache", "shown", "clicked", "finished 5 Coins",
                                    "closed finished", "loaded"}));
        EXPECT_EQ(Renderer::Current()->Backend().ErrorCount(), 0);
        EXPECT_FALSE(log().Contains(LogLevel::Error, "GL error"));
    }

    std::string size;
    DemoScene* demo = nullptr;
    std::unique_ptr<Window> window;
};

}  // namespace

TEST_F(WindowAdsTest, EachCardAndTheBannerOnAPortraitPhone) {
    if (!Open(540, 960)) GTEST_SKIP() << "No display for the window test";
    Tour();
}

TEST_F(WindowAdsTest, EachCardAndTheBannerOnATablet) {
    if (!Open(600, 800)) GTEST_SKIP() << "No display for the window test";
    Tour();
}
