// The local ads back-end's schedule: loads after the delay, fill failures and retries, expiry, the
// bad key, the overrides, and notifications that come from the back-end's own thread.
#include "platform/ads/local_ads_sdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "ads_fixture.h"
#include "platform/ads/ads_settings.h"
#include "platform/json/json.h"

using namespace Platform;
using Strings = std::vector<std::string>;

namespace {

// Drives a LocalAdsSdk through loading, failing, expiring and showing on a clock the test sets,
// and checks both its answers and its notifications. Start() builds the SDK at clock 100, At(s)
// moves the clock to 100 + s and flushes the back-end, and Notes() flushes and takes what the
// listener recorded. Taking empties the record, so an expected list covers only the stretch since
// the previous take. A listener local to a test must be detached before the test body ends,
// because the fixture's SDK outlives it.
class LocalAdsSdkTest : public Testing::AdsFixture {};

}  // namespace

TEST_F(LocalAdsSdkTest, AnAdLoadsOnlyAfterTheDelayAndTheNewsComesFromTheBackEndsThread) {
    LocalAdsSdk& ads = Start(Plain());
    At(1.9);
    for (AdKind kind : {AdKind::Interstitial, AdKind::Banner, AdKind::RewardedVideo})
        EXPECT_FALSE(ads.IsLoaded(kind));
    EXPECT_EQ(Notes(), Strings{});
    At(2.0);
    for (AdKind kind : {AdKind::Interstitial, AdKind::Banner, AdKind::RewardedVideo})
        EXPECT_TRUE(ads.IsLoaded(kind));
    EXPECT_EQ(Notes(), Strings{"loaded precache"}) << "only rewarded videos have a listener";
    // NoneCameOn() also returns false when nothing was recorded, so this cannot pass on an empty
    // record.
    EXPECT_TRUE(listener.NoneCameOn(std::this_thread::get_id()));
}

TEST_F(LocalAdsSdkTest, AnAdThatWaitsTooLongExpiresAndLoadsAgain) {
    LocalAdsSettings settings = Plain();
    settings.expirySeconds = 30;
    LocalAdsSdk& ads = Start(settings);
    // Loaded at 2 s, the ad expires at 2 + 30 = 32 s. Its replacement needs another 2 s load, so
    // an ad is back at 34 s.
    At(31.9);
    EXPECT_TRUE(ads.IsLoaded(AdKind::RewardedVideo));
    At(32);
    EXPECT_FALSE(ads.IsLoaded(AdKind::RewardedVideo));
    EXPECT_FALSE(ads.IsLoaded(AdKind::Interstitial));
    At(34);
    EXPECT_TRUE(ads.IsLoaded(AdKind::RewardedVideo));
    EXPECT_EQ(Notes(), (Strings{"loaded precache", "expired", "loaded"}));
    // A long gap is caught up step by step: two more expiries and loads in 64 s.
    At(34 + 64);
    // One cycle is 30 s of waiting plus 2 s of loading: expired at 64, loaded at 66, expired at
    // 96, loaded at 98, which is exactly the time set here.
    EXPECT_EQ(Notes(), (Strings{"expired", "loaded", "expired", "loaded"}));
}

TEST_F(LocalAdsSdkTest, AFillRateBelowOneMakesSomeLoadsFailAndTheNextTryComesAfterTheRetryDelay) {
    LocalAdsSettings settings = Plain();
    settings.fillRate = 0;
    LocalAdsSdk& never = Start(settings);
    At(2);
    EXPECT_FALSE(never.IsLoaded(AdKind::RewardedVideo));
    EXPECT_EQ(Notes(), Strings{"failed to load"});
    // The failure at 2 s is followed by the 4 s retry delay and then a full 2 s load, so the
    // second verdict falls at 8 s and nothing is heard at 7.9 s.
    At(2 + 4 + 2 - 0.1);
    EXPECT_EQ(Notes(), Strings{});
    At(2 + 4 + 2);
    EXPECT_EQ(Notes(), Strings{"failed to load"});
    At(1000);
    EXPECT_FALSE(never.IsLoaded(AdKind::Interstitial));
    // Drops the failures piled up until 1000 s, which would otherwise spoil the ratio below. At()
    // has already flushed, so Take() alone is enough.
    listener.Take();

    // Half the loads fill: ads come and go (they expire at once), and some loads fail.
    settings.fillRate = 0.5;
    settings.expirySeconds = 1;
    Start(settings);
    // A filled load takes 1 s to expire and 2 s to reload, a failed one 4 s plus 2 s. At even odds
    // that averages 4.5 s, so 600 s holds about 133 loads, some 66 of each outcome against the 40
    // required.
    At(600);
    const Strings notes = Notes();
    // Tests the start of the note, so "loaded precache" and "loaded" both count while "failed to
    // load" does not.
    const auto loads = std::count_if(notes.begin(), notes.end(),
                                     [](const std::string& n) { return n.rfind("loaded", 0) == 0; });
    const auto fails = std::count(notes.begin(), notes.end(), "failed to load");
    EXPECT_GT(loads, 40);
    EXPECT_GT(fails, 40);
    EXPECT_NEAR(static_cast<double>(loads) / static_cast<double>(loads + fails), 0.5, 0.15);
}

TEST_F(LocalAdsSdkTest, TheAnswersFollowTheClockWhicheverThreadSettlesThem) {
    LocalAdsSettings settings = Plain();
    settings.fillRate = 0.5;
    settings.expirySeconds = 3;
    // Once with the main thread asking every half second, once with the back-end's thread alone.
    Strings asked, alone;
    std::vector<bool> answers;
    // Both runs use seed 99 and end at 200 × 0.5 = 100 s, so the same draws on the same schedule
    // must give the same notes in the same order.
    Start(settings, true, 99);
    for (int step = 1; step <= 200; ++step) {
        clock.Set(100 + 0.5 * step);
        answers.push_back(sdk->IsLoaded(AdKind::RewardedVideo));
    }
    asked = Notes();
    Start(settings, true, 99);
    At(100);
    alone = Notes();
    EXPECT_EQ(asked, alone);
    // Both answers must occur: a run that stayed loaded or stayed empty would make the comparison
    // above prove little.
    EXPECT_NE(std::count(answers.begin(), answers.end(), true), 0);
    EXPECT_NE(std::count(answers.begin(), answers.end(), false), 0);
}

TEST_F(LocalAdsSdkTest, AKeyThatIsNot48HexadecimalCharactersRefusesEveryKindWithOneErrorLine) {
    const std::string good(Testing::kTestAppKey);
    // The second and third keys have 47 and 49 characters. The last three have the right length
    // but contain a g, a space or an x, so length and character set are tested apart.
    const std::string keys[] = {
        "", good.substr(1), good + "0", good.substr(1) + "g", good.substr(1) + " ", "0x" + good.substr(2)};
    for (const std::string& key : keys) {
        Start(Plain(), false);
        // Cleared after Start(), so the single error counted below belongs to the three Initialize
        // calls and the 60 s after them: one line in total, not one per kind.
        log().Clear();
        for (AdKind kind : {AdKind::Interstitial, AdKind::Banner, AdKind::RewardedVideo})
            EXPECT_FALSE(sdk->Initialize(key, kind)) << key;
        At(60);
        EXPECT_EQ(log().Count(LogLevel::Error), 1) << key;
        EXPECT_TRUE(log().Contains(LogLevel::Error, "not 48 hexadecimal characters")) << key;
        for (AdKind kind : {AdKind::Interstitial, AdKind::Banner, AdKind::RewardedVideo})
            EXPECT_FALSE(sdk->IsLoaded(kind));
        EXPECT_FALSE(sdk->ShowRewardedVideo());
        EXPECT_FALSE(sdk->ShowInterstitial());
        EXPECT_FALSE(sdk->ShowBanner(BannerPosition::Bottom));
        EXPECT_EQ(Notes(), Strings{}) << key;
    }
    EXPECT_TRUE(LocalAdsSdk::IsValidAppKey(good));
}

TEST_F(LocalAdsSdkTest, TheOverridesDoWhatTheirNamesSay) {
    struct Case {
        const char* name;
        double delay, fill, expiry;
        bool finishAtOnce;
    };
    const LocalAdsSettings authored = Plain();
    // After the name come the expected delay, fill rate, expiry and finishAtOnce. Ready and
    // instant differ only in finishAtOnce, and never changes only the fill rate.
    const Case cases[] = {
        {"normal", authored.loadDelaySeconds, authored.fillRate, authored.expirySeconds, false},
        {"ready", 0, 1, 0, false},
        {"instant", 0, 1, 0, true},
        {"never", authored.loadDelaySeconds, 0, authored.expirySeconds, false},
    };
    for (const Case& c : cases) {
        const std::optional<LocalAdsMode> mode = ParseLocalAdsMode(c.name);
        ASSERT_TRUE(mode) << c.name;
        const LocalAdsSettings s = WithMode(authored, *mode);
        EXPECT_EQ(s.loadDelaySeconds, c.delay) << c.name;
        EXPECT_EQ(s.fillRate, c.fill) << c.name;
        EXPECT_EQ(s.expirySeconds, c.expiry) << c.name;
        EXPECT_EQ(s.finishAtOnce, c.finishAtOnce) << c.name;
    }
    EXPECT_FALSE(ParseLocalAdsMode("always"));

    // Ready: loaded on the call that initialises, and again as soon as a card closes.
    LocalAdsSdk& ready = Start(WithMode(authored, LocalAdsMode::Instant));
    // With a delay of 0 no At() is needed: the clock stays at 100 through the whole sequence, the
    // reload included.
    EXPECT_TRUE(ready.IsLoaded(AdKind::RewardedVideo));
    EXPECT_TRUE(ready.ShowRewardedVideo());
    Tick();
    EXPECT_FALSE(screen->IsCardOpen()) << "an instant card closes itself on its first frame";
    EXPECT_TRUE(ready.IsLoaded(AdKind::RewardedVideo));
    EXPECT_EQ(Notes(),
              (Strings{"loaded precache", "shown", "finished 5 Coins", "closed finished", "loaded"}));
}

TEST_F(LocalAdsSdkTest, OnceTheListenerIsReplacedTheOldOneIsNeverCalledAgain) {
    // A listener busy in a notification holds up its replacement until it returns.
    class SlowListener : public Testing::RecordingListener {
    public:
        void OnRewardedVideoLoaded(bool) override {
            entered.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            returned = true;
        }
        // A promise can be set only once, and a second load would make set_value() throw. Plain()
        // has no expiry and no video is shown while this listener is attached, so one load reaches
        // it.
        std::promise<void> entered;
        std::atomic<bool> returned{false};
    };
    SlowListener slow;
    LocalAdsSdk& ads = Start(Plain());
    ads.SetRewardedVideoListener(&slow);
    // Sets the clock directly because At() would also flush, letting the back-end catch up before
    // the replacement below could meet a notification in progress.
    clock.Set(102);
    ads.IsLoaded(AdKind::RewardedVideo);
    slow.entered.get_future().wait();
    // Waits for the running callback, which is why returned is already true on the next line.
    // Without the wait, slow could be destroyed while the back-end's thread was still inside it.
    ads.SetRewardedVideoListener(&listener);
    EXPECT_TRUE(slow.returned);
    // The one load went to slow, whose override records nothing, and it is not repeated for the
    // new listener.
    EXPECT_EQ(Notes(), Strings{});
    ads.SetRewardedVideoListener(nullptr);
    EXPECT_TRUE(ads.ShowRewardedVideo());
    Tick(3);
    EXPECT_EQ(Notes(), Strings{}) << "nobody listens now";
}

TEST_F(LocalAdsSdkTest, TheShippedSettingsAssetLoadsWithAValidKeyAndBadMembersAreNamed) {
    std::shared_ptr<AdsSettings> shipped = AdsSettings::Load(engine().GetResources());
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(LocalAdsSdk::IsValidAppKey(shipped->appKey));
    EXPECT_LT(shipped->local.fillRate, 1.0) << "real play must meet \"no ad ready\"";
    EXPECT_GT(shipped->local.expirySeconds, 0.0);

    struct Case {
        const char* json;
        const char* named;
    };
    // From the third case on, the appKey is acceptable to FromJson, so only the named member can
    // cause the refusal. The parser takes "k" as a key; the 48-character form is checked by
    // IsValidAppKey.
    const Case cases[] = {
        {R"({"loadDelaySeconds": 1})", "appKey"},
        {R"({"appKey": 5})", "appKey"},
        {R"({"appKey": "k", "loadDelaySeconds": -1})", "loadDelaySeconds"},
        {R"({"appKey": "k", "videoSeconds": 0})", "videoSeconds"},
        {R"({"appKey": "k", "retryDelaySeconds": "soon"})", "retryDelaySeconds"},
        {R"({"appKey": "k", "fillRate": 1.5})", "fillRate"},
        {R"({"appKey": "k", "expirySeconds": 1e9})", "expirySeconds"},
        {R"({"appKey": "k", "rewardName": 3})", "rewardName"},
    };
    for (const Case& c : cases) {
        log().Clear();
        AdsSettings settings;
        EXPECT_FALSE(settings.FromJson(*JsonText::Parse(c.json))) << c.json;
        EXPECT_TRUE(log().Contains(LogLevel::Error, c.named)) << c.json;
        EXPECT_TRUE(settings.appKey.empty()) << "a refused asset keeps nothing of it";
    }
    AdsSettings partial;
    ASSERT_TRUE(partial.FromJson(*JsonText::Parse(R"({"appKey": "k", "fillRate": 0.25})")));
    EXPECT_EQ(partial.local.fillRate, 0.25);
    // A member absent from the JSON keeps its LocalAdsSettings default.
    EXPECT_EQ(partial.local.videoSeconds, LocalAdsSettings{}.videoSeconds);
}

TEST_F(LocalAdsSdkTest, ANotificationMayWriteTheLogWhileTheMainThreadDoesToo) {
    // The game's listener logs a line per notification, on the back-end's thread.
    class LoggingListener : public RewardedVideoListener {
    public:
        void OnRewardedVideoLoaded(bool) override { Log::Info("Video loaded"); }
        void OnRewardedVideoFailedToLoad() override { Log::Info("Video failed"); }
        void OnRewardedVideoShowFailed() override { Log::Info("Video show failed"); }
        void OnRewardedVideoShown() override { Log::Info("Video shown"); }
        void OnRewardedVideoFinished(double, std::string) override { Log::Info("Reward"); }
        void OnRewardedVideoClosed(bool) override { Log::Info("Video closed"); }
        void OnRewardedVideoExpired() override { Log::Info("Video expired"); }
        void OnRewardedVideoClicked() override { Log::Info("Video clicked"); }
    };
    LoggingListener logging;
    LocalAdsSettings settings = Plain();
    settings.fillRate = 0.5;
    settings.expirySeconds = 1;
    LocalAdsSdk& ads = Start(settings);
    ads.SetRewardedVideoListener(&logging);
    log().Clear();
    // At about 4.5 s a load, 400 s holds near 89 loads, some 44 of each outcome against the 20
    // required. The main thread asks on only 8 of the steps but logs on each one.
    for (int step = 1; step <= 400; ++step) {
        clock.Set(100 + step);
        Log::Info("frame");
        if (step % 50 == 0) ads.IsLoaded(AdKind::RewardedVideo);
    }
    // Flushing first delivers what is due by 400 s. Detaching then matters because logging is
    // destroyed when the test body ends, before TearDown releases the SDK.
    ads.Flush();
    ads.SetRewardedVideoListener(nullptr);
    const std::vector<std::string> lines = log().Messages(LogLevel::Info);
    // An exact count shows that no main-thread line was lost or garbled by the other thread's
    // writes.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "frame"), 400);
    EXPECT_GT(std::count(lines.begin(), lines.end(), "Video loaded"), 20);
    EXPECT_GT(std::count(lines.begin(), lines.end(), "Video failed"), 20);
}
