// The browser build's own paths, run in node by tools/web --check: where a page has no threads and no
// sockets, the analytics writer, the ads back-end and the connectivity lookup still do their work, and
// the vibration requests reach navigator.vibrate once the page has been touched.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ads/ads_settings.h"
#include "platform/ads/local_ads_sdk.h"
#include "platform/analytics/local_analytics_sdk.h"
#include "platform/haptics/browser_haptics.h"
#include "platform/net/net_backend.h"

using namespace Platform;

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BrowserSeamsTest, AnalyticsLinesAreWrittenAtOnceOnTheCallersThread) {
    const std::filesystem::path folder = "/analytics-test";
    std::filesystem::create_directories(folder);
    LocalAnalyticsSdk sdk((folder / "progression.jsonl").string());
    sdk.Initialize();  // would throw here if it started a worker thread
    sdk.ProgressionEvent(ProgressionStatus::Start, "3");
    sdk.ProgressionEvent(ProgressionStatus::Complete, "3");
    // No flush and no wait: the lines are in the file when the calls return.
    const std::string text = ReadAll(folder / "progression.jsonl");
    EXPECT_NE(text.find("\"label\":\"3\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"status\":\"Complete\""), std::string::npos) << text;
    sdk.Flush();  // returns at once: nothing is queued
    EXPECT_EQ(sdk.ReportFailures(), 0);
}

struct RecordingListener final : RewardedVideoListener {
    std::vector<std::string> heard;
    void OnRewardedVideoLoaded(bool isPrecache) override {
        heard.push_back(isPrecache ? "loaded first" : "loaded");
    }
    void OnRewardedVideoFailedToLoad() override { heard.push_back("failed to load"); }
    void OnRewardedVideoShowFailed() override { heard.push_back("show failed"); }
    void OnRewardedVideoShown() override { heard.push_back("shown"); }
    void OnRewardedVideoFinished(double, std::string) override { heard.push_back("finished"); }
    void OnRewardedVideoClosed(bool) override { heard.push_back("closed"); }
    void OnRewardedVideoExpired() override { heard.push_back("expired"); }
    void OnRewardedVideoClicked() override { heard.push_back("clicked"); }
};

TEST(BrowserSeamsTest, TheAdsBackEndDeliversItsNotificationsOnTheOneThread) {
    const std::string key(48, 'a');
    LocalAdsSdk sdk(WithMode(LocalAdsSettings{}, LocalAdsMode::Ready));  // would throw on a thread
    RecordingListener listener;
    sdk.SetRewardedVideoListener(&listener);
    ASSERT_TRUE(sdk.Initialize(key, AdKind::RewardedVideo));
    EXPECT_TRUE(sdk.IsLoaded(AdKind::RewardedVideo));
    EXPECT_TRUE(
        listener.heard.empty());  // delivered between frames (by the page's timer), not inside the call
    sdk.Flush();
    EXPECT_EQ(listener.heard, std::vector<std::string>{"loaded first"});
    // Without an ad screen the show fails, and says so to the listener.
    EXPECT_FALSE(sdk.ShowRewardedVideo());
    sdk.Flush();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"loaded first", "show failed"}));
}

void SetBrowserOnline(bool online) {
    EM_ASM({ globalThis.navigator = {onLine : $0 != 0}; }, online ? 1 : 0);
}

TEST(BrowserSeamsTest, ConnectivityIsTheBrowsersOnlineState) {
    SystemNet net;
    SetBrowserOnline(true);
    std::future<HostLookupResult> lookup = net.Lookup("probe.invalid");
    ASSERT_EQ(lookup.wait_for(std::chrono::seconds(0)), std::future_status::ready);  // nothing to wait for
    const HostLookupResult online = lookup.get();
    EXPECT_TRUE(online.ok);
    ASSERT_EQ(online.addresses.size(), 1u);
    const std::unique_ptr<PingRequest> ping = net.StartPing(online.addresses.front());
    EXPECT_TRUE(ping->IsDone());
    EXPECT_TRUE(ping->Succeeded());

    // Offline is no address, not a failure: nothing for the monitor to log as an error or warning.
    SetBrowserOnline(false);
    const HostLookupResult offline = net.Lookup("probe.invalid").get();
    EXPECT_TRUE(offline.ok);
    EXPECT_TRUE(offline.addresses.empty());
    EXPECT_TRUE(offline.error.empty());
    EXPECT_FALSE(net.StartPing("probe.invalid")->Succeeded());
}

// A stand-in navigator that records each pattern as text; `touched` is the page's user activation.
// clang-format off
EM_JS(void, set_vibrator, (int touched), {
    globalThis.vibrations = [];
    globalThis.navigator = {
        onLine: true,
        userActivation: { hasBeenActive: touched !== 0 },
        vibrate: function (pattern) { globalThis.vibrations.push(String(pattern)); return true; }
    };
});
EM_JS(void, take_vibrations, (char* text, int size), {
    stringToUTF8(globalThis.vibrations.join("|"), text, size);
});
EM_JS(void, set_no_vibrator, (), { globalThis.navigator = { onLine: true }; });
// clang-format on

void SetVibrator(bool touched) {
    set_vibrator(touched ? 1 : 0);
}

// The recorded patterns, one text each.
std::vector<std::string> Vibrations() {
    char text[256] = {};
    take_vibrations(text, sizeof text);
    std::vector<std::string> out;
    std::stringstream all(text);
    for (std::string one; std::getline(all, one, '|');) out.push_back(one);
    return out;
}

TEST(BrowserSeamsTest, VibrationRequestsBecomePatternsOnlyOnceThePageWasTouched) {
    const std::unique_ptr<HapticsBackend> haptics = CreateBrowserHaptics();
    SetVibrator(false);
    haptics->Impact(HapticStrength::Heavy);
    haptics->Selection();
    EXPECT_TRUE(Vibrations().empty());  // the browser would refuse, and say so on the console

    SetVibrator(true);
    haptics->Impact(HapticStrength::Light);
    haptics->Impact(HapticStrength::Medium);
    haptics->Impact(HapticStrength::Heavy);
    haptics->Notification(HapticKind::Success);
    haptics->Notification(HapticKind::Warning);
    haptics->Notification(HapticKind::Error);
    haptics->Selection();
    EXPECT_EQ(Vibrations(),
              (std::vector<std::string>{"10", "20", "35", "15,60,15", "30,60,30", "40,50,40,50,40", "5"}));

    // A browser without a motor is asked nothing, and nothing fails.
    set_no_vibrator();
    haptics->Impact(HapticStrength::Heavy);
}

}  // namespace
