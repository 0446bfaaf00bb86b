// AdScreen: the engine system that puts the local back-end's ads on screen: the banner strip and the
// full-screen cards, under which the game waits.
#pragma once

#include <memory>

#include "platform/ads/ad_cards.h"
#include "platform/ads/ads_sdk.h"
#include "platform/engine/engine_system.h"
#include "platform/ui/ui_types.h"

namespace Platform {

class Engine;

// What the cards tell the SDK that opened them, on the main thread. The screen keeps a weak
// reference: a card whose SDK is gone closes by itself without a word.
class AdCardClient {
public:
    virtual ~AdCardClient() = default;
    // The rewarded video has played to its end (the card stays until it is closed).
    virtual void OnCardVideoCompleted() = 0;
    // `finished`: the video had played to its end (always false for an interstitial).
    virtual void OnCardClosed(AdKind kind, bool finished) = 0;
    virtual void OnCardClicked(AdKind kind) = 0;
};

struct AdCardRequest {
    AdKind kind = AdKind::Interstitial;  // Interstitial or RewardedVideo
    // The video's length, or the interstitial's countdown before it can be closed.
    float seconds = 0;
    // The card finishes (a video counts as watched) and closes itself on its first frame.
    bool endByItself = false;
    std::weak_ptr<AdCardClient> client;
};

class AdScreen final : public EngineSystem {
public:
    explicit AdScreen(Engine& engine);
    ~AdScreen() override;

    // The running engine's ad screen, or nullptr.
    static AdScreen* Current();

    // Opens a full-screen card and holds the game (Engine::HoldGame) until it closes. False, and
    // nothing shown, while another card is open.
    bool OpenCard(AdCardRequest request);
    // Shows the banner strip (or moves it) at the bottom or top of the safe area, until the SDK that
    // asked is gone.
    void ShowBanner(BannerPosition position, std::weak_ptr<AdCardClient> owner);

    bool IsCardOpen() const { return _open; }
    AdKind OpenCardKind() const { return _request.kind; }
    bool IsBannerShown() const;
    // Whether the open card offers its close control yet (an interstitial counts down first).
    bool IsCloseShown() const;

    // Where the controls were last laid out, in screen pixels (empty when hidden): for scripted
    // pointers in tests.
    UiRect CloseControlRect() const;
    UiRect LearnMoreRect() const;
    UiRect BannerRect() const;
    const AdScreenWidgets& Widgets() const { return _widgets; }

    // Every frame: the banner goes once its SDK is gone.
    void OnInput() override;
    void OnHeldFrame(float realDeltaTime) override;

private:
    bool EnsureBuilt();
    AdCardWidgets& OpenWidgets() {
        return _request.kind == AdKind::RewardedVideo ? _widgets.video : _widgets.interstitial;
    }
    const AdCardWidgets& OpenWidgets() const {
        return _request.kind == AdKind::RewardedVideo ? _widgets.video : _widgets.interstitial;
    }
    void Refresh();
    void CompleteVideo();
    void Close(bool notify);
    void OnCloseClicked() { Close(true); }
    void OnLearnMoreClicked();

    Engine& _engine;
    AdScreenWidgets _widgets;
    bool _built = false;
    bool _open = false;
    AdCardRequest _request;
    float _elapsed = 0;
    bool _completed = false;
    int _shownSecond = -1;  // the whole seconds the status text shows, so it is set only on change
    std::weak_ptr<AdCardClient> _bannerOwner;
    bool _bannerShown = false;
};

}  // namespace Platform
