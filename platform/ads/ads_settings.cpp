// AdsSettings: reading and checking the advertising settings asset, and the back-end's overrides.
#include "platform/ads/ads_settings.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/json/json.h"

namespace Platform {

// Turns the advertising asset's JSON into checked settings and derives the variants that tests and
// autoplay run with. Load registers the type and asks Resources for the asset; FromJson then
// either fills the whole object or refuses it. Loading applies no mode: a caller parses a mode's
// name with ParseLocalAdsMode and passes the loaded settings to WithMode, which changes a copy and
// leaves the asset as authored.
LocalAdsSettings WithMode(LocalAdsSettings settings, LocalAdsMode mode) {
    switch (mode) {
        case LocalAdsMode::Normal:
            break;
        case LocalAdsMode::Instant:
            settings.finishAtOnce = true;
            [[fallthrough]];
        case LocalAdsMode::Ready:
            // Instant arrives here too, so it is Ready plus finishAtOnce. An authored fill rate of
            // 0.8 with 900 s of expiry becomes 1 and 0, where 0 means that a loaded ad stays.
            settings.loadDelaySeconds = 0;
            settings.fillRate = 1;
            settings.expirySeconds = 0;
            settings.rewardAfterCloseSeconds = 0;
            break;
        case LocalAdsMode::Never:
            // Loads still run and fail on schedule, so a listener keeps hearing of failures, one
            // per retry.
            settings.fillRate = 0;
            break;
    }
    return settings;
}

std::optional<LocalAdsMode> ParseLocalAdsMode(std::string_view name) {
    if (name == "normal") return LocalAdsMode::Normal;
    if (name == "ready") return LocalAdsMode::Ready;
    if (name == "instant") return LocalAdsMode::Instant;
    if (name == "never") return LocalAdsMode::Never;
    return std::nullopt;
}

bool AdsSettings::FromJson(const Json& json) {
    const auto fail = [](const std::string& why) {
        Log::Error("AdsSettings: " + why);
        return false;
    };
    if (!json.contains("appKey") || !json["appKey"].is_string())
        return fail("\"appKey\" must be the SDK's application key, a text");
    // Values collect in this local, which starts from the defaults: a refusal half way leaves the
    // object untouched, and a member left out keeps its default.
    LocalAdsSettings read;
    struct Seconds {
        const char* name;
        double* value;
        bool mayBeZero;
    };
    const Seconds seconds[] = {
        {"loadDelaySeconds", &read.loadDelaySeconds, true},
        {"retryDelaySeconds", &read.retryDelaySeconds, false},
        {"expirySeconds", &read.expirySeconds, true},
        {"videoSeconds", &read.videoSeconds, false},
        {"interstitialCountdownSeconds", &read.interstitialCountdownSeconds, true},
        {"rewardAfterCloseSeconds", &read.rewardAfterCloseSeconds, true},
    };
    for (const Seconds& s : seconds) {
        if (!json.contains(s.name)) continue;
        const Json& v = json[s.name];
        const double d = v.is_number() ? v.get<double>() : -1;
        // A NaN would pass both range comparisons, hence the finite test. Zero depends on the row:
        // expirySeconds 0 is accepted, retryDelaySeconds 0 is refused.
        if (!v.is_number() || !std::isfinite(d) || d < 0 || (d == 0 && !s.mayBeZero) || d > 86400)
            return fail(std::string("\"") + s.name + "\" must be a number of seconds" +
                        (s.mayBeZero ? " from 0" : " above 0") + " to 86400, not " + v.dump());
        *s.value = d;
    }
    if (json.contains("fillRate")) {
        const Json& v = json["fillRate"];
        // Written as "not inside the range" so that a NaN is refused as well.
        if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= 1))
            return fail("\"fillRate\" must be a share from 0 to 1, not " + v.dump());
        read.fillRate = v.get<double>();
    }
    if (json.contains("rewardAmount")) {
        const Json& v = json["rewardAmount"];
        if (!v.is_number() || !std::isfinite(v.get<double>()))
            return fail("\"rewardAmount\" must be a number, not " + v.dump());
        read.rewardAmount = v.get<double>();
    }
    if (json.contains("rewardName")) {
        const Json& v = json["rewardName"];
        if (!v.is_string()) return fail("\"rewardName\" must be a text, not " + v.dump());
        read.rewardName = v.get<std::string>();
    }
    // Reached only when every member has passed, so key and settings change together.
    appKey = json["appKey"].get<std::string>();
    local = read;
    return true;
}

void AdsSettings::RegisterType() {
    Resources::RegisterJsonType<AdsSettings>(kTypeName);
}

std::shared_ptr<AdsSettings> AdsSettings::Load(Resources& resources) {
    RegisterType();
    std::shared_ptr<AdsSettings> settings = resources.Load<AdsSettings>(kResourcesPath);
    // Said once however often it is asked for: a missing file here, a bad one where it was read.
    if (!settings && !resources.ReportMissing("Ads", kResourcesPath, "no ads in this run") &&
        resources.FirstReport(kResourcesPath))
        Log::Error("Ads: no ads in this run, since their settings asset cannot be used");
    return settings;
}

}  // namespace Platform
