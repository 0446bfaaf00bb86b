// LocalAdsSdk: the ad kinds' load and expiry schedule under one lock, the cards shown on the AdScreen,
// and the worker thread that keeps the schedule on time and delivers the notifications.
#include "platform/ads/local_ads_sdk.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/ads/ad_screen.h"
#include "platform/engine/log.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#include <emscripten/eventloop.h>
#endif

namespace Platform {
namespace {
// Runs a simulated ad service as one small state machine per ad kind, driven by deadlines. Settle
// advances the slots to a given clock reading and queues in _outbox what the listener must hear;
// the main thread's calls and the back-end's thread share it, so they agree whoever comes first.
// Work sleeps until the next deadline or a change of _changes, settles, swaps the outbox out and
// delivers it with _mutex released. Cards report back through CardLink, and closing one starts
// that kind's next load. A kind stays off until Initialize accepts it.
constexpr double kNever = std::numeric_limits<double>::infinity();
// However the settings are made in code, a kind that never fills must not retry in a busy loop.
constexpr double kShortestRetry = 0.25;

// Without threads (a browser build) a timer of the page stands in for the back-end's thread: between
// frames, on the one thread there is, it keeps the schedule and delivers the notifications.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kOwnThread = false;
// A notification can come about this long after its deadline; IsLoaded and the shows settle for
// themselves and do not wait for the timer.
constexpr double kPageTimerMs = 50;
#else
constexpr bool kOwnThread = true;
#endif

// A steady clock, so that setting the machine's time moves no deadline.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// The SDK is not owned by a shared_ptr, so the screen gets a weak reference to this link instead.
// Dropping the link is what marks the SDK as gone.
class LocalAdsSdk::CardLink final : public AdCardClient {
public:
    explicit CardLink(LocalAdsSdk& sdk) : _sdk(sdk) {}
    void OnCardVideoCompleted() override { _sdk.OnCardVideoCompleted(); }
    void OnCardClosed(AdKind kind, bool finished) override { _sdk.OnCardClosed(kind, finished); }
    void OnCardClicked(AdKind kind) override { _sdk.OnCardClicked(kind); }

private:
    LocalAdsSdk& _sdk;
};

bool LocalAdsSdk::IsValidAppKey(std::string_view key) {
    return key.size() == 48 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

LocalAdsSdk::LocalAdsSdk(LocalAdsSettings settings, uint64_t seed, Clock clock)
    : _settings(std::move(settings)),
      _clock(clock ? std::move(clock) : Clock(SteadySeconds)),
      _rewardDue(kNever) {
    // Settings made in code have not been through the asset's checks, so the ranges the schedule
    // relies on are enforced again here.
    _settings.fillRate = std::clamp(_settings.fillRate, 0.0, 1.0);
    _settings.loadDelaySeconds = std::max(0.0, _settings.loadDelaySeconds);
    _settings.expirySeconds = std::max(0.0, _settings.expirySeconds);
    _settings.rewardAfterCloseSeconds = std::max(0.0, _settings.rewardAfterCloseSeconds);
    // Gives each kind a seed of its own, also across neighbouring seeds: seed 0 yields 1, 2, 3 and
    // seed 1 yields 4, 5, 6.
    for (int k = 0; k < 3; ++k) _slots[k].random.seed(seed * 3 + static_cast<uint64_t>(k) + 1);
    _outbox.reserve(16);
    _pageBatch.reserve(16);
    _cardLink = std::make_shared<CardLink>(*this);
    if (kOwnThread) {
        // Started last: Work uses the slots and the outbox at once, so they must be ready by now.
        _worker = std::thread([this] { Work(); });
    } else {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        _pageTimer = emscripten_set_interval([](void* sdk) { static_cast<LocalAdsSdk*>(sdk)->DeliverDue(); },
                                             kPageTimerMs, this);
#endif
    }
}

LocalAdsSdk::~LocalAdsSdk() {
    // The screen's cards and banner see their SDK gone and close without a word.
    _cardLink.reset();
    {
        std::lock_guard lock(_mutex);
        // Set under the lock, or the worker could test its wait condition, miss the change and
        // sleep through the wake-up below.
        _stopping = true;
    }
    _wake.notify_all();
    // Waits for a delivery in progress to end, so the thread is finished before the members it
    // uses are destroyed.
    if (_worker.joinable()) _worker.join();
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    emscripten_clear_interval(_pageTimer);
#endif
}

// ---- the schedule (under _mutex) ---------------------------------------------------------------------

void LocalAdsSdk::StartLoad(Slot& slot, double from) const {
    slot.phase = Phase::Loading;
    slot.due = from + _settings.loadDelaySeconds;
}

void LocalAdsSdk::Post(AdKind kind, Note note, bool flag) const {
    // Only rewarded videos have a listener.
    if (kind != AdKind::RewardedVideo) return;
    _outbox.push_back({note, flag});
    ++_changes;
}

// Brings the schedule up to `now`. With a delay of 3, an expiry of 900 and loads that fill, a load
// begun at 0 and first settled at 1000 is loaded at 3, expires at 903, is loaded again at 906 and
// stops there, as its next deadline is 1806.
void LocalAdsSdk::Settle(double now) const {
    if (_rewardDue <= now) {
        Post(AdKind::RewardedVideo, Note::Finished);
        _rewardDue = kNever;
    }
    for (int k = 0; k < 3; ++k) {
        Slot& slot = _slots[k];
        const AdKind kind = static_cast<AdKind>(k);
        // Each step moves the deadline on, so a long gap is caught up step by step, in order.
        while ((slot.phase == Phase::Loading || slot.phase == Phase::Loaded) && slot.due <= now) {
            if (slot.phase == Phase::Loading) {
                // The draw lies from 0 up to but not including 1, so a rate of 0 never fills and a
                // rate of 1 does every time.
                const bool fills =
                    std::uniform_real_distribution<double>(0.0, 1.0)(slot.random) < _settings.fillRate;
                if (fills) {
                    slot.phase = Phase::Loaded;
                    Post(kind, Note::Loaded, slot.precache);
                    // Only a kind's first filled load carries the precache flag.
                    slot.precache = false;
                    slot.due = _settings.expirySeconds > 0 ? slot.due + _settings.expirySeconds : kNever;
                } else {
                    Post(kind, Note::FailedToLoad);
                    // The retry delay comes before a whole new load: a failure at 3 with a retry
                    // of 5 and a delay of 3 is answered next at 11.
                    StartLoad(slot, slot.due + std::max(_settings.retryDelaySeconds, kShortestRetry));
                }
            } else {
                Post(kind, Note::Expired);
                StartLoad(slot, slot.due);
            }
        }
    }
}

// ---- the SDK's calls (main thread) -------------------------------------------------------------------

bool LocalAdsSdk::Initialize(std::string_view appKey, AdKind kind) {
    const double now = _clock();
    std::unique_lock lock(_mutex);
    if (!IsValidAppKey(appKey)) {
        const bool first = !_keyRefused;
        _keyRefused = true;
        lock.unlock();
        if (first)
            Log::Error("Ads: the application key is not 48 hexadecimal characters (" +
                       std::to_string(appKey.size()) + " characters given); no ads will be shown");
        return false;
    }
    Slot& slot = SlotOf(kind);
    // Asking again for a kind already started changes nothing, so its load or ad on screen is not
    // disturbed.
    if (slot.phase == Phase::Off) {
        StartLoad(slot, now);
        // With no load delay the answer is due already, so the ad can be loaded by the time this
        // returns.
        Settle(now);
        ++_changes;
    }
    lock.unlock();
    _wake.notify_all();
    return true;
}

void LocalAdsSdk::SetRewardedVideoListener(RewardedVideoListener* listener) {
    // From a notification the delivery lock is this thread's own already (with one thread, always).
    if (!kOwnThread || std::this_thread::get_id() == _worker.get_id()) {
        _listener = listener;
        return;
    }
    // Waits for the batch being delivered, after which the old listener is no longer in use. The
    // caller must not hold a lock that the listener's methods need, or both threads would wait for
    // each other.
    std::lock_guard delivery(_deliveryMutex);
    _listener = listener;
}

bool LocalAdsSdk::IsLoaded(AdKind kind) const {
    const double now = _clock();
    std::unique_lock lock(_mutex);
    const uint64_t before = _changes;
    Settle(now);
    const bool loaded = SlotOf(kind).phase == Phase::Loaded;
    // Polling wakes the worker only when there is something to deliver. Other steps settled here
    // only move deadlines later, so the worker at worst wakes at the old time, finds nothing due
    // and sleeps again.
    const bool posted = _changes != before;
    lock.unlock();
    if (posted) _wake.notify_all();
    return loaded;
}

bool LocalAdsSdk::ShowInterstitial() {
    return ShowFullScreen(AdKind::Interstitial);
}

bool LocalAdsSdk::ShowRewardedVideo() {
    return ShowFullScreen(AdKind::RewardedVideo);
}

bool LocalAdsSdk::ShowFullScreen(AdKind kind) {
    const double now = _clock();
    AdScreen* screen = AdScreen::Current();
    bool shown = false;
    {
        std::lock_guard lock(_mutex);
        // Settled first, so that an ad whose expiry has just passed is not shown.
        Settle(now);
        Slot& slot = SlotOf(kind);
        if (slot.phase == Phase::Off) return false;
        if (slot.phase == Phase::Loaded && screen && !screen->IsCardOpen()) {
            AdCardRequest request;
            request.kind = kind;
            request.seconds =
                static_cast<float>(kind == AdKind::RewardedVideo ? _settings.videoSeconds
                                                                 : _settings.interstitialCountdownSeconds);
            request.endByItself = _settings.finishAtOnce;
            request.client = _cardLink;
            // Called with _mutex held, which is not recursive: the screen must not call the card's
            // client from inside OpenCard.
            shown = screen->OpenCard(std::move(request));
        }
        if (shown) {
            slot.phase = Phase::Showing;
            Post(kind, Note::Shown);
        } else {
            Post(kind, Note::ShowFailed);
        }
        ++_changes;
    }
    _wake.notify_all();
    return shown;
}

bool LocalAdsSdk::ShowBanner(BannerPosition position) {
    const double now = _clock();
    AdScreen* screen = AdScreen::Current();
    std::unique_lock lock(_mutex);
    Settle(now);
    Slot& slot = SlotOf(AdKind::Banner);
    // A banner already on screen may be shown again, which moves it. It never returns to Loading,
    // as no card closes for it.
    if (!screen || (slot.phase != Phase::Loaded && slot.phase != Phase::Showing)) return false;
    slot.phase = Phase::Showing;
    ++_changes;
    lock.unlock();
    _wake.notify_all();
    screen->ShowBanner(position, _cardLink);
    return true;
}

// ---- the cards (main thread) -------------------------------------------------------------------------

void LocalAdsSdk::OnCardVideoCompleted() {
    {
        std::lock_guard lock(_mutex);
        // With a delay the reward is only noted here, and OnCardClosed gives it its time; without
        // one it is queued now, ahead of the card's Closed.
        if (_settings.rewardAfterCloseSeconds > 0)
            _rewardEarned = true;
        else
            Post(AdKind::RewardedVideo, Note::Finished);
    }
    _wake.notify_all();
}

void LocalAdsSdk::OnCardClosed(AdKind kind, bool finished) {
    const double now = _clock();
    {
        std::lock_guard lock(_mutex);
        // Queued before the reload is settled below, so that with no load delay the listener hears
        // Closed before the next Loaded.
        Post(kind, Note::Closed, finished);
        if (_rewardEarned && kind == AdKind::RewardedVideo) {
            _rewardEarned = false;
            // A card closed at 100 with a delay of 2 has its reward reported at 102, by Settle.
            _rewardDue = now + _settings.rewardAfterCloseSeconds;
        }
        Slot& slot = SlotOf(kind);
        if (slot.phase == Phase::Showing) {
            StartLoad(slot, now);
            Settle(now);
        }
        ++_changes;
    }
    _wake.notify_all();
}

void LocalAdsSdk::OnCardClicked(AdKind kind) {
    {
        std::lock_guard lock(_mutex);
        Post(kind, Note::Clicked);
    }
    _wake.notify_all();
}

// ---- the back-end's thread ---------------------------------------------------------------------------

void LocalAdsSdk::Flush() {
    if (!kOwnThread) {
        // Deliveries may post more (a listener that shows an ad); each round delivers what is due.
        for (int round = 0; round < 16; ++round) {
            DeliverDue();
            std::lock_guard lock(_mutex);
            if (_outbox.empty()) return;
        }
        return;
    }
    std::unique_lock lock(_mutex);
    // Each caller waits for its own number, so a round that began before this request cannot
    // satisfy it. Raising _changes is what gets the worker past its wait condition.
    const uint64_t ticket = ++_flushAsked;
    ++_changes;
    _wake.notify_all();
    _flushed.wait(lock, [&] { return _flushServed >= ticket || _stopping; });
}

bool LocalAdsSdk::RewardPending() const {
    std::lock_guard lock(_mutex);
    return _rewardDue != kNever;
}

// Runs without _mutex, so a listener may call back into the SDK. The settings can be read here
// without a lock because they do not change after construction.
void LocalAdsSdk::Deliver(const Notification& n) {
    RewardedVideoListener* l = _listener;
    if (!l) return;
    switch (n.note) {
        case Note::Loaded:
            l->OnRewardedVideoLoaded(n.flag);
            break;
        case Note::FailedToLoad:
            l->OnRewardedVideoFailedToLoad();
            break;
        case Note::ShowFailed:
            l->OnRewardedVideoShowFailed();
            break;
        case Note::Shown:
            l->OnRewardedVideoShown();
            break;
        case Note::Finished:
            l->OnRewardedVideoFinished(_settings.rewardAmount, _settings.rewardName);
            break;
        case Note::Closed:
            l->OnRewardedVideoClosed(n.flag);
            break;
        case Note::Expired:
            l->OnRewardedVideoExpired();
            break;
        case Note::Clicked:
            l->OnRewardedVideoClicked();
            break;
    }
}

void LocalAdsSdk::DeliverDue() {
    {
        std::lock_guard lock(_mutex);
        Settle(_clock());
        _flushServed = _flushAsked;
        if (_outbox.empty()) return;
        _pageBatch.swap(_outbox);  // both keep their room: nothing is allocated from call to call
    }
    // Walks the member batch itself, so a listener must not cause another round from here: it
    // would swap the batch under this loop.
    for (const Notification& n : _pageBatch) Deliver(n);
    _pageBatch.clear();
}

void LocalAdsSdk::Work() {
    std::vector<Notification> batch;
    batch.reserve(16);
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        // Read before settling: a flush asked for during a delivery below has a higher number and
        // waits for a later round.
        const uint64_t flushTicket = _flushAsked;
        Settle(_clock());
        if (!_outbox.empty()) {
            batch.swap(_outbox);
            // Released before the delivery lock is taken, so the main thread can go on using the
            // SDK while a listener runs.
            lock.unlock();
            {
                std::lock_guard delivery(_deliveryMutex);
                for (const Notification& n : batch) Deliver(n);
            }
            batch.clear();
            lock.lock();
            // Goes round again before serving any flush, so that whatever was queued during the
            // delivery goes out first.
            continue;
        }
        // The outbox is empty after settling, so everything up to this ticket has been delivered.
        if (_flushServed < flushTicket) {
            _flushServed = flushTicket;
            _flushed.notify_all();
        }
        double next = _rewardDue;
        // Slots that are off or showing have no deadline; only a call can move them on.
        for (const Slot& slot : _slots)
            if (slot.phase == Phase::Loading || slot.phase == Phase::Loaded) next = std::min(next, slot.due);
        // Taken under the lock that the wait releases, so a change made after the deadlines were
        // read still ends the wait.
        const uint64_t seen = _changes;
        const auto woken = [&] { return _stopping || _changes != seen; };
        // An infinite time cannot be turned into a clock duration, so having no deadline needs the
        // wait without a timeout.
        if (next == kNever) {
            _wake.wait(lock, woken);
        } else {
            // At least a millisecond: a clock that does not move (a test's) must not spin the thread.
            const double wait = std::max(next - _clock(), 0.001);
            _wake.wait_for(lock, std::chrono::duration<double>(wait), woken);
        }
    }
    // Releases a Flush still waiting, since no further round will serve its ticket.
    _flushed.notify_all();
}

}  // namespace Platform
