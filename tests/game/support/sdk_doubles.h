// Test doubles of the SDKs: analytics that records progression events, and an advertising SDK whose
// rewarded-video notifications arrive from a real second thread, as a real SDK's do.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ads/ads_sdk.h"
#include "platform/analytics/analytics_sdk.h"

namespace GameTesting {

class RecordingAnalytics : public Platform::AnalyticsSdk {
public:
    void Initialize() override { _initialized = true; }
    bool IsInitialized() const override { return _initialized; }
    void ProgressionEvent(Platform::ProgressionStatus status, std::string_view label) override {
        events.emplace_back(std::string(Platform::ProgressionStatusName(status)) + " " + std::string(label));
    }
    // "Start 1", "Complete 1", "Fail 3" ...
    std::vector<std::string> events;

private:
    bool _initialized = true;
};

class ThreadedAdsSdk : public Platform::AdsSdk {
public:
    // What is loaded; the tests set them.
    std::atomic<bool> interstitialLoaded{false};
    std::atomic<bool> bannerLoaded{false};
    std::atomic<bool> videoLoaded{false};
    // What was asked of the SDK (main thread).
    std::vector<std::pair<std::string, Platform::AdKind>> initialized;
    int interstitialsShown = 0;
    int bannersShown = 0;
    int videosShown = 0;
    // As a real SDK: a shown video is used up, and the next one is there only once a test loads it.
    bool oneShowPerLoad = false;

    bool Initialize(std::string_view appKey, Platform::AdKind kind) override {
        initialized.emplace_back(std::string(appKey), kind);
        return true;
    }
    void SetRewardedVideoListener(Platform::RewardedVideoListener* listener) override {
        _listener = listener;
    }
    Platform::RewardedVideoListener* Listener() const { return _listener; }
    bool IsLoaded(Platform::AdKind kind) const override;
    bool ShowInterstitial() override;
    bool ShowBanner(Platform::BannerPosition position) override;
    bool ShowRewardedVideo() override;

    // The end of the video on screen, reported from the SDK's own thread (joined before returning).
    void WatchToTheEnd(double amount = 5, std::string name = "coins");
    void CloseEarly();
    // As real SDKs often do: the video plays to its end and closes, and its reward is reported later,
    // by ReportTheReward.
    void WatchToTheEndReportingLate();
    void ReportTheReward(double amount = 5, std::string name = "coins");
    // Any notification, from the SDK's thread.
    void NotifyFromSdkThread(const std::function<void(Platform::RewardedVideoListener&)>& notify);

private:
    Platform::RewardedVideoListener* _listener = nullptr;
};

}  // namespace GameTesting
