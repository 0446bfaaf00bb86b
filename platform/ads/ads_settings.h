// AdsSettings: the advertising settings asset: the application's SDK key and how the local back-end
// behaves (load delay, fill rate, video length, expiry), with the overrides tests and autoplay use.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/resources.h"

namespace Platform {

// How the local back-end serves ads. Times are seconds.
struct LocalAdsSettings {
    double loadDelaySeconds = 3;   // from asking for an ad to the answer
    double fillRate = 0.8;         // the share of loads that bring an ad, 0..1
    double retryDelaySeconds = 5;  // after a load that brought none, before the next try
    double expirySeconds = 900;    // a loaded ad not shown by then is dropped and reloaded; 0: never
    double videoSeconds = 15;      // a rewarded video's length
    double interstitialCountdownSeconds = 3;  // before an interstitial can be closed
    double rewardAmount = 1;                  // what the finished notification carries
    // 0: the reward is reported as the video ends, before its card closes. Above 0: that long after
    // the card closed, as SDKs that confirm a reward with their server report it.
    double rewardAfterCloseSeconds = 0;
    std::string rewardName = "Reward";
    // Cards end as they open: a video counts as watched to its end and every card closes itself on
    // its first frame. For autoplay and tests.
    bool finishAtOnce = false;
};

// The overrides a program flag or a test picks.
//   Normal: the settings as authored.
//   Ready: every ad is loaded at once and stays loaded (no delay, every load fills, no expiry), and a
//          reward is reported as its video ends.
//   Instant: Ready, and every card finishes and closes itself at once.
//   Never: no load ever brings an ad.
enum class LocalAdsMode { Normal, Ready, Instant, Never };

LocalAdsSettings WithMode(LocalAdsSettings settings, LocalAdsMode mode);
std::optional<LocalAdsMode> ParseLocalAdsMode(std::string_view name);  // "normal", "ready", ...

// The resources asset "AdsSettings":
//   {"type": "AdsSettings", "appKey": "...", "loadDelaySeconds": 3, "fillRate": 0.8, ...}
// Every member but "appKey" may be left out. The key is checked by the SDK it is given to.
class AdsSettings : public Asset {
public:
    static constexpr const char* kTypeName = "AdsSettings";
    static constexpr const char* kResourcesPath = "AdsSettings";

    // A wrong value is logged (naming the member) and the asset refused.
    bool FromJson(const Json& json);

    // Makes the type known to Resources; whatever reads every asset of the folder must have it known.
    static void RegisterType();
    // The running engine's asset (registering the type first); nullptr, with the error logged, when
    // it is missing or invalid.
    static std::shared_ptr<AdsSettings> Load(Resources& resources);

    std::string appKey;
    LocalAdsSettings local;
};

}  // namespace Platform
