// AdsManager: the game's bridge to the advertising SDK: the banner once it is loaded, interstitials
// when the match asks, rewarded videos for three buttons, and the reward when a video finishes.
#pragma once

#include <atomic>
#include <string>

#include "game/match/game_enums.h"
#include "platform/ads/ads_sdk.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace Game {

class Store;
class UIController;

// The SDK's notifications arrive on its own thread: they only log and set the atomic flag; the frame
// grants the reward.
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
    void Grant();

    static Platform::Ref<AdsManager> _instance;
    std::atomic<bool> videoFinished{false};
    RewardType lastreward = RewardType::Coins;
    bool _listening = false;
    bool _bannerShown = false;
};

}  // namespace Game
