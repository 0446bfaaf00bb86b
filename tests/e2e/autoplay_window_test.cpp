// The game in a real window, played by touch: the built-in player loses, revives through a rewarded
// video's card, wins and takes the five-times video; and a finger opens the store, swipes to the keys
// page, selects a card and closes it. The pictures (an advert's card, the banner, the store's pages)
// go into the build folder, and no GL error is logged.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/autoplay/autoplay_plan.h"
#include "game/autoplay/autoplay_player.h"
#include "game/autoplay/finger.h"
#include "game/autoplay/screen_view.h"
#include "game/match/game_controller.h"
#include "game/store/store.h"
#include "platform/ads/ad_screen.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/local_ads_sdk.h"
#include "platform/app/screenshot.h"
#include "platform/app/window.h"
#include "platform/engine/log.h"
#include "platform/input/pointer_input.h"
#include "platform/render/renderer.h"
#include "platform/storage/prefs.h"
#include "tests/e2e/program_game_boot.h"

namespace E2E {
namespace {

using Game::GameController;
using Game::GameState;
using Platform::LogLevel;

class WindowAutoplayFixture : public ProgramBootFixture {
protected:
    // The program's systems and boot at `width` x `height`, in a window (off screen where there is no
    // display of one's own). False when no window can be had.
    bool OpenWindow(int width, int height) {
        Boot(width, height, false);
        Platform::WindowOptions options;
        options.width = width;
        options.height = height;
        options.allowOffscreen = true;
        std::string error;
        _window = Platform::Window::Open(engine(), options, error);
        _size = std::to_string(width) + "x" + std::to_string(height);
        if (!_window) _skip = error;
        return _window != nullptr;
    }
    void TearDown() override {
        _window.reset();
        Platform::Ads::Install(nullptr);
        ProgramBootFixture::TearDown();
    }
    void Frames(int count, const std::function<void()>& each = {}) {
        for (int i = 0; i < count; ++i) {
            _window->PumpEvents();
            Tick();
            _window->Present();
            if (each) each();
        }
    }
    // Distinct colours in a sample of the last frame, and a digest of it: a blank or flat picture has
    // few colours; two pictures of different screens differ.
    static size_t Colours(uint64_t* digest = nullptr) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        if (!Platform::Renderer::Current()->ReadPixels(w, h, rgba)) return 0;
        std::set<uint32_t> colours;
        uint64_t hash = 1469598103934665603ull;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 5) {
            colours.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
            hash = (hash ^ (rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16)) * 1099511628211ull;
        }
        if (digest) *digest = hash;
        return colours.size();
    }
    // Writes the last frame as "<name>_<size>.png" in the build folder; its colour digest.
    uint64_t Picture(const std::string& name) {
        uint64_t digest = 0;
        EXPECT_GT(Colours(&digest), 40u) << name << " " << _size;
        std::string error;
        EXPECT_TRUE(Platform::SaveScreenshot(
            *Platform::Renderer::Current(),
            std::string(SNOWFIGHT_BINARY_DIR) + "/" + name + "_" + _size + ".png", error))
            << error;
        return digest;
    }
    void ExpectNoGlError() {
        EXPECT_FALSE(log().Contains(LogLevel::Error, "GL error")) << _size;
        for (const std::string& line : log().Messages(LogLevel::Error)) ADD_FAILURE() << line;
    }

    std::unique_ptr<Platform::Window> _window;
    std::string _size;
    std::string _skip;
};

class WindowAutoplayAdsTest : public WindowAutoplayFixture {};
class WindowAutoplayStoreTest : public WindowAutoplayFixture {};

TEST_F(WindowAutoplayAdsTest, ARevivalAndAFiveTimesRewardArePlayedThroughTheAdvertsCards) {
    if (!OpenWindow(540, 960)) GTEST_SKIP() << "No display for the window test: " << _skip;
    // Always loaded, with short videos: the cards are what is looked at here, not their length.
    engine().AddSystem<Platform::AdScreen>(engine());
    const std::shared_ptr<Platform::AdsSettings> settings =
        Platform::AdsSettings::Load(engine().GetResources());
    ASSERT_TRUE(settings);
    Platform::LocalAdsSettings local = Platform::WithMode(settings->local, Platform::LocalAdsMode::Ready);
    local.videoSeconds = 2;
    Platform::Ads::Install(std::make_unique<Platform::LocalAdsSdk>(local, 7));
    std::string error;
    std::optional<Game::Autoplay::AutoplayPlan> plan =
        Game::Autoplay::AutoplayPlan::Parse("lose,revive,x5", error);
    ASSERT_TRUE(plan) << error;
    auto& player = engine().AddSystem<Game::Autoplay::AutoplayPlayer>(
        *engine().GetSystem<Platform::PointerInput>(), 7, std::move(*plan));

    int videos = 0, videoFrames = 0, playFrames = 0;
    bool bannerTaken = false;
    std::set<uint64_t> pictures;
    auto watch = [&] {
        const Platform::AdScreen* screen = Platform::AdScreen::Current();
        const GameController* game = GameController::Instance();
        if (screen->IsCardOpen() && screen->OpenCardKind() == Platform::AdKind::RewardedVideo) {
            if (videoFrames++ == 0) ++videos;
            // A moment into each video, another for each card: its picture moves, its bar fills.
            if (videoFrames == (videos == 1 ? 45 : 90))
                pictures.insert(Picture(videos == 1 ? "autoplay_ad_revive" : "autoplay_ad_x5"));
        } else {
            videoFrames = 0;
        }
        if (game && game->GetGameState() == GameState::GamePlay && screen->IsBannerShown() &&
            ++playFrames == 90 && !bannerTaken) {
            bannerTaken = true;
            pictures.insert(Picture("autoplay_banner"));
        }
    };
    // To the five-times reward: coins six times the first level's 50, and whatever was picked up.
    auto rewarded = [] {
        const GameController* game = GameController::Instance();
        return game && game->GetStore() && game->GetStore()->Coins() >= 300;
    };
    for (int frame = 0; frame < 60 * 240 && !rewarded(); ++frame) Frames(1, watch);
    ASSERT_TRUE(rewarded()) << "no five-times reward in four minutes of play";
    EXPECT_EQ(videos, 2);
    EXPECT_TRUE(bannerTaken);
    EXPECT_EQ(pictures.size(), 3u) << "the two cards and the banner make three different pictures";
    EXPECT_EQ(Platform::Prefs::GetInt("LevelCount"), 2) << "play began at the tap and again at the revival";
    EXPECT_EQ(Platform::Prefs::GetInt("CurrentLevel"), 1);
    EXPECT_EQ(Platform::Prefs::GetInt("Coins"), 300 + player.Stats().coinsPicked);
    EXPECT_EQ(player.Stats().revives, 1);
    EXPECT_EQ(player.Stats().fiveTimes, 1);
    ExpectNoGlError();
}

TEST_F(WindowAutoplayStoreTest, TheStoreOpensTurnsToTheKeysPageSelectsACardAndCloses) {
    const struct { int width, height; } screens[] = {{540, 960}, {600, 800}};
    for (const auto& s : screens) {
        if (!OpenWindow(s.width, s.height)) GTEST_SKIP() << "No display for the window test: " << _skip;
        for (int frame = 0;
             frame < 600 && !(GameController::Instance() && Game().GetGameState() == GameState::TapToStart);
             ++frame)
            Frames(1);
        ASSERT_EQ(Game().GetGameState(), GameState::TapToStart) << _size;
        Frames(10);
        Game::Autoplay::ScreenView view;
        Game::Autoplay::Finger finger(*engine().GetSystem<Platform::PointerInput>());
        std::set<uint64_t> pictures;

        view.Look();
        const Game::Autoplay::SeenControl* open = view.ControlShowing({"SKINS"});
        ASSERT_TRUE(open) << _size;
        finger.Tap(open->rect.Center());
        Frames(30);
        view.Look();
        ASSERT_TRUE(view.TextReading("BUY WITH COINS")) << _size;
        pictures.insert(Picture("autoplay_store_coins"));

        // A swipe from right to left across the cards turns to the next page.
        float cardsY = view.ScreenSize().y * 0.55f;
        for (const auto& control : view.Controls())
            if (view.ControlCarries(view.IndexOf(control), "Skin ")) cardsY = control.rect.Center().y;
        finger.Swipe({view.ScreenSize().x * 0.85f, cardsY}, {view.ScreenSize().x * 0.15f, cardsY}, 12);
        for (int i = 0; i < 12; ++i) {
            finger.Step();
            Frames(1);
        }
        Frames(40);
        view.Look();
        ASSERT_TRUE(view.TextReading("UNLOCK BY KEYS")) << _size;
        pictures.insert(Picture("autoplay_store_keys"));

        // The page's last card on screen: the selection moves from the first to it.
        int last = -1, cards = 0;
        for (const auto& control : view.Controls()) {
            const float x = control.rect.Center().x;
            if (x < 0 || x > view.ScreenSize().x || !view.ControlCarries(view.IndexOf(control), "Skin "))
                continue;
            last = view.IndexOf(control);
            ++cards;
        }
        ASSERT_GT(cards, 1) << _size;
        EXPECT_EQ(Game().GetStore()->SelectedChoseByKeysItemIndex, 0);
        finger.Tap(view.Controls()[static_cast<size_t>(last)].rect.Center());
        Frames(20);
        EXPECT_EQ(Game().GetStore()->SelectedChoseByKeysItemIndex, cards - 1) << _size;
        pictures.insert(Picture("autoplay_store_selected"));

        view.Look();
        const Game::Autoplay::SeenControl* close = view.ControlShowing({"Close"});
        ASSERT_TRUE(close) << _size;
        finger.Tap(close->rect.Center());
        Frames(3);
        EXPECT_EQ(Game().GetGameState(), GameState::Start)
            << "closing the store builds the level again: " << _size;
        for (int frame = 0; frame < 600 && Game().GetGameState() != GameState::TapToStart; ++frame) Frames(1);
        Frames(10);
        view.Look();
        EXPECT_FALSE(view.TextReading("UNLOCK BY KEYS")) << _size;
        EXPECT_TRUE(view.TextReading("TAP TO START"))
            << "closing the store builds the level again: " << _size;
        pictures.insert(Picture("autoplay_store_closed"));
        EXPECT_EQ(pictures.size(), 4u) << _size;
        ExpectNoGlError();
        _window.reset();
        Restart();
    }
}

}  // namespace
}  // namespace E2E
