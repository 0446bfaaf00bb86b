// The local back-end's ads on screen: the cards' controls clicked with the scripted pointer, a video
// watched to its end against one closed early, reloads after each show, touches that reach the card
// only, the game waiting under it, and the banner.
#include "platform/ads/ad_screen.h"

#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/input/pointer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_node.h"
#include "support/allocation_counter.h"

using namespace Platform;
using Strings = std::vector<std::string>;

namespace {

// The game under the ads: a full-screen button, a frame counter and its own pointer reading.
class GameUnder : public Component {
public:
    // The clicks arrive through the button's event and the other two counters through Update, so a
    // test can tell a blocked button from a game that stands still.
    int updates = 0, clicks = 0, pointerPresses = 0;
    void Update() override {
        ++updates;
        // Adds at most one per frame. A tap whose press and release fall in different frames
        // counts twice.
        pointerPresses += Pointer::GetButtonDown(0) || Pointer::GetButtonUp(0);
    }
};

// Puts a game button across the whole screen beneath the ads, so any tap that an ad does not take
// shows up in the click counter.
class LocalAdsScreenTest : public Testing::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        Node* canvasNode = CreateNode("Game canvas");
        canvasNode->AddComponent<Canvas>();
        Node* node = CreateNode("Game button", canvasNode);
        node->AddComponent<RectNode>()->StretchToParent();
        // The image gives the button something for the pointer to hit over the stretched
        // rectangle.
        node->AddComponent<Image>();
        game = node->AddComponent<GameUnder>();
        node->AddComponent<Button>()->onClick.Subscribe([this] { ++game->clicks; });
    }
    // Frames of 1/60 s until `seconds` have passed (the cards run on the frame's real time).
    void Play(float seconds) { Advance(seconds); }

    GameUnder* game = nullptr;
};

}  // namespace

// Plays the same video twice with a new SDK each time. Closing after 4 s must bring no reward;
// 10.1 s is just past the end, so the reward is noted before the close.
TEST_F(LocalAdsScreenTest, AVideoWatchedToItsEndFinishesAndOneClosedEarlyDoesNot) {
    struct Case {
        const char* name;
        float closeAfter;
        Strings notes;
    };
    const Case cases[] = {
        {"closed early", 4, {"shown", "closed early"}},
        {"watched", 10.1f, {"shown", "finished 5 Coins", "closed finished"}},
    };
    for (const Case& c : cases) {
        LocalAdsSdk& ads = Start(Plain());
        // By 2 s the ads have loaded. Taking the notes here drops the load messages, so the
        // comparison below sees those of the show alone.
        At(2);
        listener.Take();
        ASSERT_TRUE(ads.ShowRewardedVideo()) << c.name;
        Tick();
        EXPECT_TRUE(screen->IsCardOpen());
        EXPECT_TRUE(screen->IsCloseShown()) << "a video can always be closed";
        Play(c.closeAfter);
        Tap(screen->CloseControlRect());
        EXPECT_FALSE(screen->IsCardOpen()) << c.name;
        EXPECT_FALSE(engine().IsGameHeld()) << c.name;
        EXPECT_EQ(Notes(), c.notes) << c.name;
    }
    // Read after the card has closed: the widget keeps its last value, which comes from the
    // watched case because that case runs last.
    const Image* bar = screen->Widgets().video.progress.Get();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->FillAmount(), 1.0f) << "the last video ran its whole length";
}

// Play moves the card's frames while At moves the back-end's clock, so the close falls at 2 s
// however long the video played. The next video is then due at 2 + 2 = 4 s and the late reward at
// 2 + 3 = 5 s.
TEST_F(LocalAdsScreenTest, SetToReportTheRewardAfterCloseTheFinishedNewsComesThatLongAfterTheClose) {
    LocalAdsSettings late = Plain();
    late.rewardAfterCloseSeconds = 3;
    // The early close runs through the same times, to show that no reward turns up later for it
    // either.
    for (const bool watched : {true, false}) {
        LocalAdsSdk& ads = Start(late);
        At(2);
        listener.Take();
        ASSERT_TRUE(ads.ShowRewardedVideo());
        Tick();
        Play(watched ? 10.1f : 4);
        Tap(screen->CloseControlRect());  // at 2 s on the back-end's clock
        EXPECT_EQ(Notes(), (Strings{"shown", watched ? "closed finished" : "closed early"}));
        EXPECT_EQ(ads.RewardPending(), watched);
        // Just before the reward is due: the reload has been reported and the reward has not.
        At(4.9);
        EXPECT_EQ(Notes(), Strings{"loaded"}) << "the next video, 2 s after the close";
        At(5);
        EXPECT_EQ(Notes(), watched ? Strings{"finished 5 Coins"} : Strings{});
        EXPECT_FALSE(ads.RewardPending());
        // Far past the due time, so a second report would have shown up by now.
        At(20);
        EXPECT_EQ(Notes(), Strings{}) << "reported once";
    }
    // These two modes reset the delay to 0 even when the settings passed in ask for 3 s; Normal
    // keeps it.
    for (const LocalAdsMode mode : {LocalAdsMode::Ready, LocalAdsMode::Instant})
        EXPECT_EQ(WithMode(late, mode).rewardAfterCloseSeconds, 0) << "reported as the video ends";
    EXPECT_EQ(WithMode(late, LocalAdsMode::Normal).rewardAfterCloseSeconds, 3);
}

TEST_F(LocalAdsScreenTest, EveryShowReloadsAfterItsCardClosesAndNeedsALoadedAd) {
    LocalAdsSdk& ads = Start(Plain());
    EXPECT_FALSE(ads.ShowInterstitial()) << "nothing loaded yet";
    EXPECT_FALSE(ads.ShowRewardedVideo());
    // Two shows failed but there is one note, because the listener hears about rewarded videos and
    // not about interstitials.
    EXPECT_EQ(Notes(), Strings{"show failed"});
    At(2);
    listener.Take();
    for (AdKind kind : {AdKind::Interstitial, AdKind::RewardedVideo}) {
        ASSERT_TRUE(kind == AdKind::Interstitial ? ads.ShowInterstitial() : ads.ShowRewardedVideo());
        EXPECT_FALSE(ads.IsLoaded(kind)) << "the ad on screen is used up";
        // Just over the interstitial's 3 s countdown, so its close control is there to tap. For
        // the video it is still an early close.
        Play(3.1f);
        Tap(screen->CloseControlRect());
        ASSERT_FALSE(screen->IsCardOpen());
        // The test clock starts at 100 while At counts from 0, hence the subtraction.
        const double closedAt = clock.Now() - 100;
        // The load delay is 2 s from the close, so the ad is still missing at 1.9 s and present at
        // 2 s.
        At(closedAt + 1.9);
        EXPECT_FALSE(ads.IsLoaded(kind));
        At(closedAt + 2);
        EXPECT_TRUE(ads.IsLoaded(kind)) << "loaded again the load delay after the close";
    }
    // The notes of both rounds together; the ones listed come from the video.
    EXPECT_EQ(Notes(), (Strings{"shown", "closed early", "loaded"}));

    // A second full-screen ad cannot come over the first.
    At(100);
    ASSERT_TRUE(ads.ShowInterstitial());
    // Refused because a card is open, not for want of an ad: the video is still loaded afterwards,
    // though the listener is told that the show failed.
    EXPECT_FALSE(ads.ShowRewardedVideo());
    EXPECT_TRUE(ads.IsLoaded(AdKind::RewardedVideo)) << "the video stays for later";
    EXPECT_EQ(Notes(), Strings{"show failed"});
    EXPECT_EQ(screen->OpenCardKind(), AdKind::Interstitial);
}

TEST_F(LocalAdsScreenTest, TheInterstitialOffersItsCloseOnlyAfterItsCountdown) {
    LocalAdsSdk& ads = Start(Plain());
    At(2);
    ASSERT_TRUE(ads.ShowInterstitial());
    Tick();
    EXPECT_FALSE(screen->IsCloseShown());
    // Remembered before the countdown ends, to compare with the close control's rectangle later.
    const UiRect countdown = screen->Widgets().interstitial.countdown->ScreenRect();
    Tap(countdown);
    Play(2.5f);
    EXPECT_TRUE(screen->IsCardOpen()) << "a tap where the close will be does nothing yet";
    // About half a second of the 3 s is left and the text says 1, so the number is rounded up.
    EXPECT_EQ(screen->Widgets().interstitial.countdownNumber->GetText(), "1");
    Play(0.5f);
    ASSERT_TRUE(screen->IsCloseShown());
    EXPECT_EQ(screen->CloseControlRect(), countdown) << "the close takes the countdown's place";
    Tap(screen->CloseControlRect());
    EXPECT_FALSE(screen->IsCardOpen());
    // The one note is the video's load from the start of the test, which was not taken before the
    // show.
    EXPECT_EQ(Notes(), Strings{"loaded precache"}) << "interstitials tell the rewarded listener nothing";
}

TEST_F(LocalAdsScreenTest, TouchesGoToTheCardOnlyAndTheGameWaitsUnderIt) {
    LocalAdsSdk& ads = Start(Plain());
    At(2);
    listener.Take();
    Tick(3);
    // Taken after a few free frames, so the game is known to be running before the card holds it.
    const int updatesBefore = game->updates;
    const double gameTime = Time::GameTime();
    ASSERT_TRUE(ads.ShowRewardedVideo());
    Tick();
    // Taps on the card's picture, then on its call to action.
    Tap(screen->Widgets().video.picture->ScreenRect());
    // Following the call to action is noted as a click but leaves the card open.
    Tap(screen->LearnMoreRect());
    Play(2);
    EXPECT_EQ(game->clicks, 0) << "the game's button under the card got nothing";
    EXPECT_EQ(game->updates, updatesBefore) << "the game's frame waits";
    // Exact equality is meant: held game time does not advance at all, not even by a fraction of a
    // frame.
    EXPECT_EQ(Time::GameTime(), gameTime);
    EXPECT_TRUE(screen->IsCardOpen()) << "only the close control ends the card";
    Tap(screen->CloseControlRect());
    // Two frames after the close, which account for the two updates expected below. The release
    // that closed the card must not be seen in them.
    Tick(2);
    EXPECT_EQ(game->pointerPresses, 0) << "the close's release is not the game's";
    EXPECT_EQ(game->updates, updatesBefore + 2);
    EXPECT_EQ(Notes(), (Strings{"shown", "clicked", "closed early"}));
    Tap({{500, 500}, {10, 10}});
    EXPECT_EQ(game->clicks, 1) << "and after it the game has its pointer back";
}

// Destroys the SDK under an open card and a banner. The screen has to notice by itself within the
// next frames, take both down and release the game.
TEST_F(LocalAdsScreenTest, ACardWhoseSdkIsGoneClosesAndLetsTheGameGo) {
    LocalAdsSdk& ads = Start(Plain());
    At(2);
    ASSERT_TRUE(ads.ShowRewardedVideo());
    ASSERT_TRUE(ads.ShowBanner(BannerPosition::Bottom));
    Tick();
    EXPECT_TRUE(engine().IsGameHeld());
    EXPECT_EQ(Notes(), (Strings{"loaded precache", "shown"}));
    // The reference ads dangles from here on, so the rest of the test asks the screen, the engine
    // and the listener.
    sdk.reset();
    Tick(2);
    EXPECT_FALSE(screen->IsCardOpen());
    EXPECT_FALSE(screen->IsBannerShown());
    EXPECT_FALSE(engine().IsGameHeld());
    EXPECT_EQ(listener.Take(), Strings{}) << "a card closed this way tells nobody";
}

TEST_F(LocalAdsScreenTest, TheBannerIsAStripAtTheBottomOfTheSafeAreaThatDoesNotHoldTheGame) {
    LocalAdsSdk& ads = Start(Plain());
    EXPECT_FALSE(ads.ShowBanner(BannerPosition::Bottom)) << "not loaded yet";
    At(2);
    // The strip's position below shows the order of the insets: 60 is the bottom one and 90 the
    // top one.
    ui->SetSafeAreaInsets({0, 60, 0, 90});
    input->SetScreenSize({540, 960});  // half the reference size: half a pixel per unit
    ASSERT_TRUE(ads.ShowBanner(BannerPosition::Bottom));
    Tick();
    EXPECT_TRUE(screen->IsBannerShown());
    EXPECT_FALSE(engine().IsGameHeld());
    EXPECT_FALSE(ads.IsLoaded(AdKind::Banner)) << "the banner on screen is used up";
    UiRect strip = screen->BannerRect();
    EXPECT_FLOAT_EQ(strip.min.y, 60);
    // 75 pixels are 150 units at half a pixel per unit, while the inset of 60 is already in pixels
    // and is not scaled.
    EXPECT_FLOAT_EQ(strip.size.y, 75);
    EXPECT_FLOAT_EQ(strip.min.x, 0);
    EXPECT_FLOAT_EQ(strip.size.x, 540);
    const int updates = game->updates;
    Tap(strip);
    EXPECT_EQ(game->clicks, 0) << "a tap on the banner is the banner's";
    // A tap takes two frames, and the game ran in both of them, although the press went to the
    // banner.
    EXPECT_EQ(game->updates, updates + 2);
    Tap({{270, 480}, {2, 2}});
    EXPECT_EQ(game->clicks, 1);

    // Works without another loaded banner: the clock has not moved since the first show, so the
    // banner already on screen is the one that changes place.
    ASSERT_TRUE(ads.ShowBanner(BannerPosition::Top));
    Tick();
    strip = screen->BannerRect();
    EXPECT_FLOAT_EQ(strip.Max().y, 960 - 90);
}

// Runs each full-screen card with drawing and text measuring attached, lets its buffers grow
// first, then requires three seconds of frames without a single allocation.
TEST_F(LocalAdsScreenTest, APlayingCardAllocatesNothingFromFrameToFrame) {
    struct Sink : UiDrawSink {
        void Submit(const UiDrawCommand&) override { ++commands; }
        int commands = 0;
    } sink;
    struct Measurer : UiTextMeasurer {
        Vector2 Measure(std::string_view text, float size) const override {
            // A simple fixed-width font: three characters at size 20 measure 60 by 20.
            return {size * text.size(), size};
        }
    } measurer;
    ui->SetDrawSink(&sink);
    ui->SetTextMeasurer(&measurer);
    LocalAdsSettings settings = Plain();
    // Longer than the 1.5 + 3 s played below, so the video is still running through the counted
    // frames.
    settings.videoSeconds = 30;
    LocalAdsSdk& ads = Start(settings);
    At(2);
    for (AdKind kind : {AdKind::Interstitial, AdKind::RewardedVideo}) {
        ASSERT_TRUE(kind == AdKind::Interstitial ? ads.ShowInterstitial() : ads.ShowRewardedVideo());
        Play(1.5f);  // the first texts and draw lists have their room now
        // The show's notifications reach the test's listener on the back-end's thread, which writes
        // them down in growing lists: on a busy machine that can happen inside the counted frames.
        sdk->Flush();
        // Reset so that the check after the block proves that drawing took place during the
        // counted frames.
        sink.commands = 0;
        {
            Testing::AllocationCounter counter;
            // For the interstitial this runs from 1.5 s to 4.5 s and so crosses the end of the
            // countdown at 3 s, where the close control replaces it.
            Play(3);  // the countdown and the seconds left change on the way
            EXPECT_EQ(counter.Count(), 0u) << (kind == AdKind::Interstitial ? "interstitial" : "video");
        }
        EXPECT_GT(sink.commands, 0);
        Tap(screen->CloseControlRect());
        ASSERT_FALSE(screen->IsCardOpen());
        // Moves on by the 2 s load delay, so the reload of the kind just closed is done before the
        // next show.
        At(clock.Now() - 100 + 2);
    }
}
