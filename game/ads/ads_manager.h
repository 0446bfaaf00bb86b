// AdsManager: the game's bridge to the advertising SDK: the banner once it is loaded, interstitials
// when the match asks, rewarded videos for three buttons, and the reward when a video finishes.
#pragma once

#include <atomic>
#include <string>

#include "game/core/game_enums.h"
#include "platform/ads/ads_sdk.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace Game {

class Store;
class UIController;

// The SDK's notifications arrive on its own thread: they only log and set the atomic flag; the frame
// grants the reward. Real SDKs may report a reward after the video has closed, when the player has
// moved on: a reward is paid once, and only while what it was asked for still stands (the same lost
// match for a revival, the same win panel for the coins); otherwise it is logged and dropped.
class AdsManager : public Platform::Component, public Platform::RewardedVideoListener {
public:
    // Set in the scene.
    Platform::Ref<UIController> uiController;
    Platform::Ref<Store> store;
    std::string appKey;  // the SDK's application key, from the advertising settings asset

    // The one bridge of the game scene, or nullptr.
    static AdsManager* instance();

    // Shows an interstitial when one is loaded.
    bool ShowInterstitial();
    // Shows a rewarded video when one is loaded; its reward follows when it finishes.
    void ShowRewarded(RewardType reward);
    RewardType LastReward() const { return lastreward; }
    bool BannerShown() const { return _bannerShown; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The SDK's rewarded-video notifications (any thread).
    void OnRewardedVideoLoaded(bool isPrecache) override;
    void OnRewardedVideoFailedToLoad() override;
    void OnRewardedVideoShowFailed() override;
    void OnRewardedVideoShown() override;
    void OnRewardedVideoFinished(double amount, std::string name) override;
    void OnRewardedVideoClosed(bool finished) override;
    void OnRewardedVideoExpired() override;
    void OnRewardedVideoClicked() override;

private:
    Platform::Routine ShowBannerWhenLoaded();
    // Whether the video shown last still earns its reward now.
    bool StillEarned() const;
    void Grant();

    static Platform::Ref<AdsManager> _instance;
    std::atomic<bool> videoFinished{false};
    RewardType lastreward = RewardType::Coins;
    bool _rewardOwed = false;  // a video was shown and its reward has not been paid or dropped yet
    int _rewardMatchEnd = 0;   // the match controller's MatchEndCount when it was shown
    bool _listening = false;
    bool _bannerShown = false;
};

}  // namespace Game
