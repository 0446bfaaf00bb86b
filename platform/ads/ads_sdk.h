// Advertising SDK: initialisation per ad kind, loaded tests, showing ads, rewarded-video notifications.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Platform {

enum class AdKind { Interstitial = 0, Banner = 1, RewardedVideo = 2 };

enum class BannerPosition { Bottom = 0, Top = 1 };

// Rewarded-video notifications. An SDK calls them from its own thread, as real SDKs do: a
// listener must hand anything that touches the game over to the main thread.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void OnRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void OnRewardedVideoFailedToLoad() = 0;
    virtual void OnRewardedVideoShowFailed() = 0;
    virtual void OnRewardedVideoShown() = 0;
    virtual void OnRewardedVideoFinished(double amount, std::string name) = 0;
    virtual void OnRewardedVideoClosed(bool finished) = 0;
    virtual void OnRewardedVideoExpired() = 0;
    virtual void OnRewardedVideoClicked() = 0;
};

// Called on the main thread; a full-screen show puts the ad over the game, which waits under it.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    // Starts one ad kind with the application's key; false (and one error logged) when refused.
    virtual bool Initialize(std::string_view appKey, AdKind kind) = 0;
    // Kept until replaced or cleared with nullptr; the listener must outlive its registration.
    virtual void SetRewardedVideoListener(RewardedVideoListener* listener) = 0;
    virtual bool IsLoaded(AdKind kind) const = 0;
    // False when nothing of that kind is loaded; the ad is then not shown.
    virtual bool ShowInterstitial() = 0;
    virtual bool ShowBanner(BannerPosition position) = 0;
    virtual bool ShowRewardedVideo() = 0;
};

// The SDK belongs to the running engine: installed for that engine's life and gone with it (after
// the scenes, so their components can still unregister), so a new engine starts with none.
namespace Ads {
// The running engine's SDK, or nullptr when none is installed or no engine runs.
AdsSdk* Sdk();
// Replaces the running engine's SDK (nullptr removes it). With no engine running an SDK is refused
// with an error.
void Install(std::unique_ptr<AdsSdk> sdk);
}  // namespace Ads

}  // namespace Platform
