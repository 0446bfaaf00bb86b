// The advertising SDK double: shows count on the main thread, notifications come from another thread.
#include "tests/game/support/sdk_doubles.h"

#include <thread>

namespace GameTesting {

// Acts as an ad SDK whose stock is a set of flags and whose shows are counted. A show succeeds
// only while its kind is loaded, and it sends no notification itself: the test follows it with
// WatchToTheEnd, CloseEarly or the late-reward pair. Those all go through NotifyFromSdkThread.
bool ThreadedAdsSdk::IsLoaded(Platform::AdKind kind) const {
    switch (kind) {
        case Platform::AdKind::Interstitial:
            return interstitialLoaded;
        case Platform::AdKind::Banner:
            return bannerLoaded;
        case Platform::AdKind::RewardedVideo:
            return videoLoaded;
    }
    return false;
}

bool ThreadedAdsSdk::ShowInterstitial() {
    if (!interstitialLoaded) return false;
    ++interstitialsShown;
    return true;
}

bool ThreadedAdsSdk::ShowBanner(Platform::BannerPosition) {
    if (!bannerLoaded) return false;
    ++bannersShown;
    return true;
}

bool ThreadedAdsSdk::ShowRewardedVideo() {
    if (!videoLoaded) return false;
    ++videosShown;
    // With this option one load serves one show: a second call before the flag is set again
    // returns false and leaves the count at 1.
    if (oneShowPerLoad) videoLoaded = false;
    return true;
}

void ThreadedAdsSdk::NotifyFromSdkThread(
    const std::function<void(Platform::RewardedVideoListener&)>& notify) {
    Platform::RewardedVideoListener* listener = _listener;
    // With no listener set, nothing is sent and no thread is started.
    if (!listener) return;
    std::thread sdkThread([&] { notify(*listener); });
    // The join keeps the captured references valid and means the handlers have finished on return.
    // A handler must not wait for the calling thread, which is blocked here.
    sdkThread.join();
}

void ThreadedAdsSdk::WatchToTheEnd(double amount, std::string name) {
    NotifyFromSdkThread([&](Platform::RewardedVideoListener& l) {
        l.OnRewardedVideoShown();
        // The reward comes between shown and closed, so the listener already has it when the video
        // closes.
        l.OnRewardedVideoFinished(amount, name);
        l.OnRewardedVideoClosed(true);
    });
}

void ThreadedAdsSdk::CloseEarly() {
    NotifyFromSdkThread([](Platform::RewardedVideoListener& l) {
        l.OnRewardedVideoShown();
        l.OnRewardedVideoClosed(false);
    });
}

void ThreadedAdsSdk::WatchToTheEndReportingLate() {
    NotifyFromSdkThread([](Platform::RewardedVideoListener& l) {
        l.OnRewardedVideoShown();
        // Closed with true but without a reward: the listener has to cope with this gap until
        // ReportTheReward sends the amount.
        l.OnRewardedVideoClosed(true);
    });
}

void ThreadedAdsSdk::ReportTheReward(double amount, std::string name) {
    NotifyFromSdkThread([&](Platform::RewardedVideoListener& l) { l.OnRewardedVideoFinished(amount, name); });
}

}  // namespace GameTesting
