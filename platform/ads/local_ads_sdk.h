// LocalAdsSdk: an advertising SDK served on this machine: ads load after a delay or fail to fill,
// expire, show as cards on the AdScreen, and the notifications come from the back-end's own thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "platform/ads/ads_sdk.h"
#include "platform/ads/ads_settings.h"

namespace Platform {

// Each ad kind, once initialised, is always either loading, loaded, or on screen:
//   loading  -> after the load delay, loaded with the fill rate's chance, else "failed to load" and
//               another try after the retry delay;
//   loaded   -> on screen when shown; after the expiry, "expired" and loading again;
//   on screen -> loading again once the card closes (a banner stays).
// The answers follow the clock alone, whichever thread notices first: IsLoaded and the shows settle
// what is due on the calling thread, the back-end's thread settles it on time for the notifications.
// Each kind draws its fills from its own seeded generator. With rewardAfterCloseSeconds, a watched
// video's "finished" comes that long after its "closed", on time by the clock like a load.
//
// The calls are made on the main thread; the rewarded-video listener is called on the back-end's
// thread only, one notification at a time, in the order they happened. Once
// SetRewardedVideoListener has returned, the previous listener is never called again; notifications
// not yet delivered when the SDK is destroyed are dropped.
class LocalAdsSdk final : public AdsSdk {
public:
    // Seconds on a steady clock, read from both threads. The default is the machine's steady clock.
    using Clock = std::function<double()>;

    explicit LocalAdsSdk(LocalAdsSettings settings, uint64_t seed = 0, Clock clock = {});
    ~LocalAdsSdk() override;
    LocalAdsSdk(const LocalAdsSdk&) = delete;
    LocalAdsSdk& operator=(const LocalAdsSdk&) = delete;

    // A key that is not 48 hexadecimal characters is refused with one error line (for the SDK's
    // life, however many kinds ask), and nothing of that kind ever loads.
    bool Initialize(std::string_view appKey, AdKind kind) override;
    void SetRewardedVideoListener(RewardedVideoListener* listener) override;
    bool IsLoaded(AdKind kind) const override;
    // The full-screen shows need the running engine's AdScreen, and no other card open. A rewarded
    // show that fails for any reason tells the listener "show failed".
    bool ShowInterstitial() override;
    bool ShowBanner(BannerPosition position) override;
    bool ShowRewardedVideo() override;

    // Waits until the back-end's thread has settled what is due by the clock's reading now and has
    // delivered every notification up to then. Not to be called from a notification.
    void Flush();
    // Whether a watched video's reward is still to be reported (settings that report it after close).
    bool RewardPending() const;

    const LocalAdsSettings& Settings() const { return _settings; }
    static bool IsValidAppKey(std::string_view key);

private:
    enum class Phase : uint8_t { Off, Loading, Loaded, Showing };
    struct Slot {
        Phase phase = Phase::Off;
        double due = 0;  // loading: when the load answers; loaded: when it expires (infinite: never)
        bool precache = true;
        std::mt19937_64 random;
    };
    enum class Note : uint8_t { Loaded, FailedToLoad, ShowFailed, Shown, Finished, Closed, Expired, Clicked };
    struct Notification {
        Note note;
        bool flag = false;
    };
    class CardLink;
    friend class CardLink;

    // Under _mutex.
    Slot& SlotOf(AdKind kind) const { return _slots[static_cast<int>(kind)]; }
    void Settle(double now) const;
    void StartLoad(Slot& slot, double from) const;
    void Post(AdKind kind, Note note, bool flag = false) const;

    bool ShowFullScreen(AdKind kind);
    void OnCardVideoCompleted();
    void OnCardClosed(AdKind kind, bool finished);
    void OnCardClicked(AdKind kind);
    void Deliver(const Notification& notification);
    void Work();
    // One round of the back-end's work without waiting: where there is no thread for it (a browser
    // build), a page timer calls this between frames.
    void DeliverDue();

    LocalAdsSettings _settings;
    Clock _clock;

    mutable std::mutex _mutex;
    mutable std::condition_variable _wake;
    std::condition_variable _flushed;
    mutable Slot _slots[3];
    mutable std::vector<Notification> _outbox;
    mutable uint64_t _changes = 0;  // bumped by every call that may move a deadline or post
    bool _rewardEarned = false;     // the video on screen played to its end; reported after close
    mutable double _rewardDue;      // when that reward is reported (infinite: none owed)
    uint64_t _flushAsked = 0, _flushServed = 0;
    bool _stopping = false;
    bool _keyRefused = false;

    // Held while a notification is delivered, so that replacing the listener waits for it.
    std::mutex _deliveryMutex;
    RewardedVideoListener* _listener = nullptr;

    std::shared_ptr<CardLink> _cardLink;  // the cards' way back; the screen holds it weakly
    std::thread _worker;
    long _pageTimer = 0;                   // the browser build's stand-in for _worker,
    std::vector<Notification> _pageBatch;  // and what it delivers
};

}  // namespace Platform
