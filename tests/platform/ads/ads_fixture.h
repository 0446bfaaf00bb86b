// Ads test fixture: a headless engine with the pointer, the UI and the ad screen, a clock the test
// moves, and a listener that writes down each notification with the thread it came on.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_screen.h"
#include "platform/ads/local_ads_sdk.h"
#include "platform/input/pointer_input.h"
#include "platform/input/pointer_script.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace Testing {

constexpr const char* kTestAppKey = "0123456789abcdef0123456789ABCDEF0123456789abcdef";

class ManualClock {
public:
    Platform::LocalAdsSdk::Clock Reader() {
        return [this] { return _now.load(); };
    }
    void Set(double seconds) { _now = seconds; }
    double Now() const { return _now; }

private:
    std::atomic<double> _now{100};
};

class RecordingListener : public Platform::RewardedVideoListener {
public:
    void OnRewardedVideoLoaded(bool isPrecache) override { Note(isPrecache ? "loaded precache" : "loaded"); }
    void OnRewardedVideoFailedToLoad() override { Note("failed to load"); }
    void OnRewardedVideoShowFailed() override { Note("show failed"); }
    void OnRewardedVideoShown() override { Note("shown"); }
    void OnRewardedVideoFinished(double amount, std::string name) override {
        Note("finished " + std::to_string(static_cast<int>(amount)) + " " + name);
    }
    void OnRewardedVideoClosed(bool finished) override {
        Note(finished ? "closed finished" : "closed early");
    }
    void OnRewardedVideoExpired() override { Note("expired"); }
    void OnRewardedVideoClicked() override { Note("clicked"); }

    // The notes since the last call.
    std::vector<std::string> Take() {
        std::lock_guard lock(_mutex);
        std::vector<std::string> out;
        out.swap(_notes);
        return out;
    }
    // Whether every note so far came on a thread other than `thread`.
    bool NoneCameOn(std::thread::id thread) {
        std::lock_guard lock(_mutex);
        for (const std::thread::id& t : _threads)
            if (t == thread) return false;
        return !_threads.empty();
    }

private:
    void Note(std::string text) {
        std::lock_guard lock(_mutex);
        _notes.push_back(std::move(text));
        _threads.push_back(std::this_thread::get_id());
    }
    std::mutex _mutex;
    std::vector<std::string> _notes;
    std::vector<std::thread::id> _threads;
};

class AdsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        input = &engine().AddSystem<Platform::PointerInput>();
        ui = &engine().AddSystem<Platform::UiSystem>();
        screen = &engine().AddSystem<Platform::AdScreen>(engine());
        input->SetScreenSize({1080, 1920});
    }
    void TearDown() override {
        sdk.reset();
        EngineFixture::TearDown();
    }

    // Fill always, load in 2 s, no expiry unless asked: the cases change what they test.
    static Platform::LocalAdsSettings Plain() {
        Platform::LocalAdsSettings s;
        s.loadDelaySeconds = 2;
        s.fillRate = 1;
        s.retryDelaySeconds = 4;
        s.expirySeconds = 0;
        s.videoSeconds = 10;
        s.interstitialCountdownSeconds = 3;
        s.rewardAmount = 5;
        s.rewardName = "Coins";
        return s;
    }
    // A fresh SDK with every kind initialised (unless told not to); its clock starts at 0 (At(0)).
    Platform::LocalAdsSdk& Start(const Platform::LocalAdsSettings& settings, bool initialize = true,
                                 uint64_t seed = 7) {
        sdk.reset();
        clock.Set(100);
        sdk = std::make_unique<Platform::LocalAdsSdk>(settings, seed, clock.Reader());
        sdk->SetRewardedVideoListener(&listener);
        if (initialize)
            for (Platform::AdKind kind :
                 {Platform::AdKind::Interstitial, Platform::AdKind::Banner, Platform::AdKind::RewardedVideo})
                sdk->Initialize(kTestAppKey, kind);
        return *sdk;
    }
    // Moves the clock and lets the back-end's thread catch up.
    void At(double secondsAfterStart) {
        clock.Set(100 + secondsAfterStart);
        sdk->Flush();
    }
    std::vector<std::string> Notes() {
        sdk->Flush();
        return listener.Take();
    }
    // A tap at the centre of `rect`, one frame down, one frame up.
    void Tap(const Platform::UiRect& rect) {
        Platform::PointerScript script(*input);
        script.InjectPress(rect.Center());
        Tick();
        script.InjectRelease(rect.Center());
        Tick();
    }

    ManualClock clock;
    RecordingListener listener;
    std::unique_ptr<Platform::LocalAdsSdk> sdk;
    Platform::PointerInput* input = nullptr;
    Platform::UiSystem* ui = nullptr;
    Platform::AdScreen* screen = nullptr;
};

}  // namespace Testing
