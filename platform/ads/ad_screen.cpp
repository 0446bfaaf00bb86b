// AdScreen: opens and closes the cards, runs their countdown and progress on the real frame time while
// the game waits, and hands the cards' clicks back to their SDK.
#include "platform/ads/ad_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/engine/node.h"

namespace Platform {
namespace {
// Drives one full-screen card and one banner strip over a shared set of widgets. OpenCard stores
// the request, resets the counters and holds the game; OnHeldFrame then advances the time, marks a
// video completed and has Refresh redraw the card; Close releases the game and reports to the
// client. The card's buttons lead into Close and the client's click call. Card and banner keep
// weak references to their client, so both are checked for expiry as frames pass. _open pairs each
// HoldGame with one ReleaseGame, also at destruction.
void SetShown(const Ref<RectNode>& rect, bool shown) {
    if (RectNode* r = rect.Get()) r->GetNode().SetActive(shown);
}
bool IsShown(const Ref<RectNode>& rect) {
    RectNode* r = rect.Get();
    return r && r->GetNode().ActiveInHierarchy();
}
// A stale reference, a hidden widget or one without a RectNode gives an empty rectangle, which
// callers take as not shown.
template <class T>
UiRect ShownRect(const Ref<T>& widget) {
    T* w = widget.Get();
    if (!w || !w->GetNode().ActiveInHierarchy()) return {};
    RectNode* rect = w->GetNode().template GetComponent<RectNode>();
    return rect ? rect->ScreenRect() : UiRect{};
}
}  // namespace

AdScreen::AdScreen(Engine& engine) : EngineSystem(FrameStage::Interface), _engine(engine) {}

AdScreen::~AdScreen() {
    if (_open) _engine.ReleaseGame();
}

AdScreen* AdScreen::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<AdScreen>() : nullptr;
}

bool AdScreen::EnsureBuilt() {
    // The widgets live in the scene that survives loads; only the engine's teardown removes them.
    if (_built && _widgets.canvas) return true;
    _widgets = BuildAdScreenWidgets();
    _built = true;
    AdScreen* self = this;
    // Reached only after a fresh build, so each button gets one handler and a click is reported
    // once.
    for (AdCardWidgets* card : {&_widgets.interstitial, &_widgets.video}) {
        card->close->onClick.Subscribe([self] { self->OnCloseClicked(); });
        card->learnMore->onClick.Subscribe([self] { self->OnLearnMoreClicked(); });
    }
    return static_cast<bool>(_widgets.canvas);
}

bool AdScreen::OpenCard(AdCardRequest request) {
    if (_open || !EnsureBuilt()) return false;
    _request = std::move(request);
    _request.seconds = std::max(0.0f, _request.seconds);
    _open = true;
    _elapsed = 0;
    _completed = false;
    // The count is never below 0, so -1 matches no real second and the first Refresh writes the
    // text even for a card of zero seconds.
    _shownSecond = -1;
    SetShown(OpenWidgets().root, true);
    Refresh();
    _engine.HoldGame();
    return true;
}

void AdScreen::ShowBanner(BannerPosition position, std::weak_ptr<AdCardClient> owner) {
    if (!EnsureBuilt()) return;
    RectNode* strip = _widgets.banner.strip.Get();
    if (!strip) return;
    // Anchors and pivot share the edge: 1 puts the strip's top on the top edge, 0 its bottom on
    // the bottom edge, while x from 0 to 1 stretches it across.
    const float edge = position == BannerPosition::Top ? 1.0f : 0.0f;
    strip->anchorMin = {0, edge};
    strip->anchorMax = {1, edge};
    strip->pivot = {0.5f, edge};
    strip->GetNode().SetActive(true);
    _bannerOwner = std::move(owner);
    _bannerShown = true;
}

bool AdScreen::IsBannerShown() const {
    return _bannerShown && IsShown(_widgets.banner.strip) && !_bannerOwner.expired();
}

bool AdScreen::IsCloseShown() const {
    return _open && ShownRect(OpenWidgets().close).size.x > 0;
}

UiRect AdScreen::CloseControlRect() const {
    return _open ? ShownRect(OpenWidgets().close) : UiRect{};
}

UiRect AdScreen::LearnMoreRect() const {
    return _open ? ShownRect(OpenWidgets().learnMore) : UiRect{};
}

UiRect AdScreen::BannerRect() const {
    return IsBannerShown() ? ShownRect(_widgets.banner.strip) : UiRect{};
}

void AdScreen::OnInput() {
    if (_bannerShown && _bannerOwner.expired()) {
        SetShown(_widgets.banner.strip, false);
        _bannerShown = false;
    }
}

void AdScreen::OnHeldFrame(float realDeltaTime) {
    if (!_open) return;
    if (_request.client.expired()) {
        Close(false);
        return;
    }
    if (_request.endByItself) {
        // Completion goes first, so the client hears of the finished video before the closing, and
        // Close passes finished as true. For an interstitial CompleteVideo returns at once and
        // finished stays false.
        CompleteVideo();
        Close(true);
        return;
    }
    _elapsed += realDeltaTime;
    if (_request.kind == AdKind::RewardedVideo && !_completed && _elapsed >= _request.seconds)
        CompleteVideo();
    Refresh();
}

void AdScreen::CompleteVideo() {
    if (_request.kind != AdKind::RewardedVideo || _completed) return;
    _completed = true;
    if (auto client = _request.client.lock()) client->OnCardVideoCompleted();
}

void AdScreen::Refresh() {
    AdCardWidgets& card = OpenWidgets();
    for (size_t i = 0; i < card.sprites.size(); ++i)
        if (RectNode* sprite = card.sprites[i].Get())
            sprite->anchoredPosition = AdSpritePosition(_request.kind == AdKind::RewardedVideo, i, _elapsed);
    const float left = std::max(0.0f, _request.seconds - _elapsed);
    const int second = static_cast<int>(std::ceil(left));
    // Formatted into a small buffer: a text that changes once a second allocates nothing.
    char line[48];
    if (_request.kind == AdKind::RewardedVideo) {
        if (Image* bar = card.progress.Get())
            bar->SetFillAmount(_request.seconds > 0 ? _elapsed / _request.seconds : 1.0f);
        // A video of zero length already shows second 0 when it opens, so _completed is tested
        // too; otherwise the earned text would not replace the countdown.
        if (second != _shownSecond || _completed) {
            if (_completed)
                std::snprintf(line, sizeof line, "Reward earned! Close the video");
            else
                std::snprintf(line, sizeof line, "Reward in %d s", second);
            if (Text* status = card.status.Get()) status->SetText(line);
            _shownSecond = second;
        }
        return;
    }
    // Countdown and close control swap on the same value. With 3 s asked and 2.25 s elapsed, 0.75
    // s is left: the ring is a quarter full and the number, rounded up, says 1. At 3 s the close
    // control appears.
    const bool counting = left > 0;
    SetShown(card.countdown, counting);
    if (Button* close = card.close.Get()) close->GetNode().SetActive(!counting);
    if (Image* ring = card.countdownRing.Get())
        ring->SetFillAmount(_request.seconds > 0 ? left / _request.seconds : 0);
    if (second != _shownSecond) {
        std::snprintf(line, sizeof line, "%d", second);
        if (Text* number = card.countdownNumber.Get()) number->SetText(line);
        if (counting)
            std::snprintf(line, sizeof line, "You can close this ad in %d s", second);
        else
            std::snprintf(line, sizeof line, "Thanks for watching");
        if (Text* status = card.status.Get()) status->SetText(line);
        _shownSecond = second;
    }
}

void AdScreen::OnLearnMoreClicked() {
    if (!_open) return;
    if (auto client = _request.client.lock()) client->OnCardClicked(_request.kind);
}

void AdScreen::Close(bool notify) {
    if (!_open) return;
    // The card is fully closed before the client is called, so OnCardClosed may open the next one.
    // Kind and finished are copied first because a new card would overwrite _request and
    // _completed.
    _open = false;
    SetShown(OpenWidgets().root, false);
    _engine.ReleaseGame();
    const AdKind kind = _request.kind;
    const bool finished = _completed;
    std::shared_ptr<AdCardClient> client = _request.client.lock();
    _request.client.reset();
    if (notify && client) client->OnCardClosed(kind, finished);
}

}  // namespace Platform
