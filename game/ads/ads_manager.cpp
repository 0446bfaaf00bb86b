// AdsManager: SDK start-up, the banner routine, interstitials, rewarded videos and the reward hand-off.
#include "game/ads/ads_manager.h"

#include "game/core/match_state.h"
#include "game/hud/ui_controller.h"
#include "game/store/store.h"
#include "platform/engine/float_text.h"
#include "platform/engine/log.h"

namespace Game {

// Filled in Awake and emptied in OnDestroy, so instance() gives nullptr outside that span.
Platform::Ref<AdsManager> AdsManager::_instance;

namespace {
// The shortest decimal text that reads back as the same double ("5", "0.25"), the same on every build.
std::string DecimalText(double value) {
    return Platform::DoubleText(value);
}

const char* RewardName(RewardType reward) {
    switch (reward) {
        case RewardType::Coins:
            return "five-times coins";
        case RewardType::Revieve:
            return "revival";
        case RewardType::Skin:
            return "random skin";
    }
    // Reached only by a value outside the three cases above.
    return "unknown";
}
}  // namespace

AdsManager* AdsManager::instance() {
    return _instance.Get();
}

void AdsManager::Awake() {
    // Published before the SDK check, so instance() works in a build without an SDK;
    // ShowInterstitial then returns false and ShowRewarded does nothing.
    _instance = Platform::Ref<AdsManager>(this);
    Platform::AdsSdk* sdk = Platform::Ads::Sdk();
    if (!sdk) return;
    sdk->Initialize(appKey, Platform::AdKind::Interstitial);
    sdk->Initialize(appKey, Platform::AdKind::Banner);
    sdk->Initialize(appKey, Platform::AdKind::RewardedVideo);
    // The SDK gets a raw pointer to this component, so OnDestroy has to withdraw it.
    sdk->SetRewardedVideoListener(this);
    _listening = true;
}

void AdsManager::Start() {
    if (Platform::Ads::Sdk()) StartRoutine(ShowBannerWhenLoaded());
}

void AdsManager::OnDestroy() {
    if (_listening)
        if (Platform::AdsSdk* sdk = Platform::Ads::Sdk()) sdk->SetRewardedVideoListener(nullptr);
    _listening = false;
    // A manager that woke later has replaced the reference, and its entry must survive this one's
    // destruction.
    if (_instance.Is(this)) _instance.Reset();
}

Platform::Routine AdsManager::ShowBannerWhenLoaded() {
    co_await Platform::WaitUntil([] {
        const Platform::AdsSdk* sdk = Platform::Ads::Sdk();
        return sdk && sdk->IsLoaded(Platform::AdKind::Banner);
    });
    // Looked up again after the wait, and _bannerShown turns true only when ShowBanner was really
    // called.
    Platform::AdsSdk* sdk = Platform::Ads::Sdk();
    if (sdk && sdk->IsLoaded(Platform::AdKind::Banner)) {
        sdk->ShowBanner(Platform::BannerPosition::Bottom);
        _bannerShown = true;
    }
}

bool AdsManager::ShowInterstitial() {
    Platform::AdsSdk* sdk = Platform::Ads::Sdk();
    if (!sdk || !sdk->IsLoaded(Platform::AdKind::Interstitial)) return false;
    sdk->ShowInterstitial();
    return true;
}

// With no video loaded it returns before touching the fields, so a reward still owed from an
// earlier video keeps its kind and match end.
void AdsManager::ShowRewarded(RewardType reward) {
    Platform::AdsSdk* sdk = Platform::Ads::Sdk();
    if (!sdk || !sdk->IsLoaded(Platform::AdKind::RewardedVideo)) return;
    lastreward = reward;
    // One debt at a time: a second video overwrites the kind and match end of the first. The
    // notifications never touch these fields, only videoFinished.
    _rewardOwed = true;
    const MatchState* game = MatchState::Current();
    _rewardMatchEnd = game ? game->MatchEndCount() : 0;
    sdk->ShowRewardedVideo();
}

void AdsManager::Update() {
    // Reads and clears the flag in one step, so a finish reported from the SDK's thread in between
    // is not lost. Two finishes before the same frame count as one.
    if (!videoFinished.exchange(false)) return;
    if (!_rewardOwed) {
        Platform::Log::Warning("Ads: a reward came with no video owing one; dropped");
        return;
    }
    // Settled before the check, so the debt ends whether the reward is granted or dropped.
    _rewardOwed = false;
    if (!StillEarned()) {
        Platform::Log::Warning(std::string("Ads: the ") + RewardName(lastreward) +
                               " reward came after the player moved on; dropped");
        return;
    }
    Grant();
}

bool AdsManager::StillEarned() const {
    // A skin is not tied to a moment of the match; the others are tied to the end panel they were
    // asked for on, which a new level start or a revival takes down.
    if (lastreward == RewardType::Skin) return true;
    const MatchState* game = MatchState::Current();
    // The count catches a second end panel: a revival asked for at count 3 is dropped at count 4,
    // even though the state is GameOver again.
    if (!game || game->GetGameState() != GameState::GameOver || game->MatchEndCount() != _rewardMatchEnd)
        return false;
    // Coins need a win and a revival needs a loss; a revival on a win compares true with false and
    // is refused.
    return game->IsWin() == (lastreward == RewardType::Coins);
}

void AdsManager::Grant() {
    switch (lastreward) {
        case RewardType::Skin:
            if (Store* s = store.Get()) s->UnlockRandomSkin();
            break;
        case RewardType::Revieve:
            if (UIController* ui = uiController.Get()) ui->Revive();
            break;
        case RewardType::Coins:
            if (UIController* ui = uiController.Get()) ui->GetX5Coins();
            break;
    }
    // Applies to all three rewards, once the payout has been made.
    if (MatchState* game = MatchState::Current()) game->SkipNextInterstitial();
}

void AdsManager::OnRewardedVideoLoaded(bool /*isPrecache*/) {
    Platform::Log::Info("Video loaded");
}
void AdsManager::OnRewardedVideoFailedToLoad() {
    Platform::Log::Info("Video failed");
}
void AdsManager::OnRewardedVideoShowFailed() {
    Platform::Log::Info("Video show failed");
}
void AdsManager::OnRewardedVideoShown() {
    Platform::Log::Info("Video shown");
}

// The amount and name are only logged; what is paid depends on lastreward, in the next Update.
void AdsManager::OnRewardedVideoFinished(double amount, std::string name) {
    Platform::Log::Info("Reward: " + DecimalText(amount) + " " + name);
    videoFinished.store(true);
}

// Leaves the debt standing, because the finish may still arrive after the close.
void AdsManager::OnRewardedVideoClosed(bool /*finished*/) {
    Platform::Log::Info("Video closed");
}
void AdsManager::OnRewardedVideoExpired() {
    Platform::Log::Info("Video expired");
}
void AdsManager::OnRewardedVideoClicked() {
    Platform::Log::Info("Video clicked");
}

}  // namespace Game
