// UIController: panels, texts, the level strip, the store's page and buttons, the revival countdown
// and the rewarded-video buttons.
#include "game/hud/ui_controller.h"

#include <array>
#include <string>

#include "game/core/match_state.h"
#include "game/core/saved_counter.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Game {

namespace {
using Platform::Node;

// Pushes values handed in by callers onto scene nodes, texts, images and buttons, and raises
// events for what other code must act on. Scene references are resolved and null-checked where
// they are used, so an unset one just skips its own update. In the store, ChangeStorePage decides
// which page's button is visible, while the button setters and ApplySkin decide which face it
// shows. The video button methods only raise videoAsked; Revive and GetX5Coins deliver the reward
// when called. SetWinCoins has to come before GetX5Coins, which multiplies the stored amount.
void SetActive(const Platform::Ref<Node>& node, bool active) {
    if (Node* n = node.Get()) n->SetActive(active);
}

void SetText(const Platform::Ref<Platform::Text>& text, std::string_view value) {
    if (Platform::Text* t = text.Get()) t->SetText(value);
}

void SetText(const Platform::Ref<Platform::Text>& text, int value) {
    SetText(text, std::to_string(value));
}

constexpr std::array<const char*, 4> kPageTitles = {"BUY WITH COINS", "UNLOCK BY KEYS", "RANDOM SKIN",
                                                    "LEGENDARY"};
}  // namespace

void UIController::ActivePanel(bool isActive, UIPanels uIPanels) {
    switch (uIPanels) {
        case UIPanels::TapToStartPanel:
            SetActive(_startPanel, isActive);
            break;
        case UIPanels::WinPanel:
            SetActive(_winPanel, isActive);
            break;
        case UIPanels::LosePanel:
            SetActive(_losePanel, isActive);
            // Hiding must not start the countdown, because ResetUI comes through here with false.
            if (isActive) RevivalAnimation();
            break;
        case UIPanels::TutorialPanel:
            SetActive(_tutorialPanel, isActive);
            // Has to follow SetActive, since ShowTutorial reads the panel's state back. It runs on
            // hiding too, so subscribers hear false.
            ShowTutorial();
            break;
        case UIPanels::StorePanel:
            SetActive(_storePanel, isActive);
            break;
    }
}

void UIController::ResetUI() {
    for (UIPanels panel : {UIPanels::TapToStartPanel, UIPanels::WinPanel, UIPanels::LosePanel,
                           UIPanels::TutorialPanel, UIPanels::StorePanel})
        ActivePanel(false, panel);
    if (Platform::Text* boss = _bossText.Get()) boss->GetNode().SetActive(false);
    // GetX5Coins hides this button after a reward, so a reset brings it back for the next win.
    SetActive(_x5CoinsButton, true);
}

void UIController::SetLevelText(int levelCount) {
    SetText(_levelText, "LEVEL " + std::to_string(levelCount));
    SetText(_currentLevelFirstText, levelCount);
    SetText(_currentLevelSecondText, levelCount);
    SetText(_nextLevelFirstText, levelCount + 1);
    SetText(_nextLevelSecondText, levelCount + 1);
}

void UIController::SetCoinsText(int coin) {
    SetText(_mainCoinsText, coin);
    SetText(_storeCoinsText, coin);
}

void UIController::SetMainKeyText(int key) {
    SetText(_mainKeyText, key);
}

void UIController::SetKeysText(int key) {
    SetText(_keysCountOnStoreButton, std::to_string(key) + "/3");
}

void UIController::SetWinCoins(int coins) {
    std::string text = "+";  // appended, not prefixed: GCC 12 misreports a literal + string (-Wrestrict)
    text += std::to_string(coins);
    SetText(_winCoinsText, text);
    // Kept as a number because GetX5Coins multiplies it later; the text alone is not read back.
    _winCoins = coins;
}

void UIController::SetLevelComplete(int currentLevel) {
    const int cells = static_cast<int>(_levelsImages.size());
    if (cells > 0) {
        // The strip starts over after its last cell. With 5 cells, level 7 gives k = 2: cells 0
        // and 1 are unlocked, 2 is current, 3 and 4 are locked. Level 5 gives k = 0.
        const int k = currentLevel % cells;
        for (int i = 0; i < cells; ++i)
            if (Platform::Image* cell = _levelsImages[static_cast<size_t>(i)].Get())
                cell->SetSprite(i < k ? _unlockedLevel : i == k ? _currentLevel : _lockedLevel);
    }
    const MatchState* game = MatchState::Current();
    if (!game || _settingIcons.empty()) return;
    const int setting = static_cast<int>(game->CurrentLevelSetting());
    const int built = game->BuildableSettings();
    // A negative count falls back to the number of icons.
    const int settings = built >= 0 ? built : static_cast<int>(_settingIcons.size());
    // Wraps to the first setting after the last: with 5 settings, 3 leads to 4 and 4 leads to 0.
    const int next = setting + 1 < settings ? setting + 1 : 0;
    auto icon = [this](int index) -> const Platform::Sprite& {
        // A negative index becomes a huge size_t, so one comparison catches both ends and falls
        // back to icon 0. That icon exists because an empty list returned above.
        return _settingIcons[static_cast<size_t>(index) < _settingIcons.size() ? static_cast<size_t>(index)
                                                                               : 0];
    };
    if (Platform::Image* image = _currentSettingImage.Get()) image->SetSprite(icon(setting));
    if (Platform::Image* image = _nextSettingImage.Get()) image->SetSprite(icon(next));
}

void UIController::SetBarFillAmount(float value) {
    Platform::Image* bar = _fillAmount.Get();
    if (!bar) return;
    // The previous tween must stop first, or two would write the same bar. The new one starts from
    // the fill now showing, so a change midway does not jump.
    Platform::Tweens::Kill(_fillTween);
    // The callback holds its own Ref and resolves it on each step, instead of keeping the raw
    // pointer from above.
    Platform::Ref<Platform::Image> target = _fillAmount;
    _fillTween = Platform::Tweens::Float(
        bar->FillAmount(), value, kBarFillSeconds,
        [target](float v) {
            if (Platform::Image* image = target.Get()) image->SetFillAmount(v);
        },
        Platform::TweenOptions().SetEase(Platform::Ease::Linear).SetClock(Platform::TweenClock::Scaled));
}

void UIController::ActiveBossText() {
    if (Platform::Text* boss = _bossText.Get()) boss->GetNode().SetActive(true);
}

void UIController::ShowTutorial() {
    const Node* panel = _tutorialPanel.Get();
    tutorialHintShown.Raise(panel && panel->ActiveSelf());
}

void UIController::SetActiveStorePanel(bool isActive) {
    ActivePanel(isActive, UIPanels::StorePanel);
    // Closing the store puts the match back in the Start state; opening leaves the state alone.
    if (!isActive)
        if (MatchState* game = MatchState::Current()) game->SetGameState(GameState::Start);
}

void UIController::ChangeStorePanel(int storePanel) {
    // Records the page only. The title, buttons, points and event are handled by ChangeStorePage.
    _currentStorePanel = static_cast<StorePanel>(storePanel);
}

void UIController::ChangeStorePage(int pageIndex) {
    // Valid pages are 0 to 3, one per title. Anything else leaves the page in view untouched.
    // Titles, buttons and points all share this index, so their orders must match StorePanel.
    if (pageIndex < 0 || pageIndex >= static_cast<int>(kPageTitles.size())) return;
    _currentStorePanel = static_cast<StorePanel>(pageIndex);
    SetText(_storePageText, kPageTitles[static_cast<size_t>(pageIndex)]);
    for (const auto& button : _storeButtons)
        if (Platform::Button* b = button.Get()) b->GetNode().SetActive(false);
    // The button list is filled in the scene and may be shorter than the titles; such a page shows
    // no button.
    if (static_cast<size_t>(pageIndex) < _storeButtons.size())
        if (Platform::Button* b = _storeButtons[static_cast<size_t>(pageIndex)].Get())
            b->GetNode().SetActive(true);
    for (const auto& point : _pagePoints) SetActive(point, false);
    if (static_cast<size_t>(pageIndex) < _pagePoints.size())
        SetActive(_pagePoints[static_cast<size_t>(pageIndex)], true);
    // Raised last, so subscribers find the page, title and visible button already switched.
    storePageShown.Raise(_currentStorePanel);
}

Platform::Button* UIController::ShowOfferFace(int page, bool interactable) {
    if (page < 0 || static_cast<size_t>(page) >= _storeButtons.size()) return nullptr;
    Platform::Button* button = _storeButtons[static_cast<size_t>(page)].Get();
    if (!button) return nullptr;
    Node& node = button->GetNode();
    // The faces are swapped only when both children exist, but the button's interactable state is
    // set either way. The button need not be the visible one.
    if (node.ChildCount() >= 2) {
        node.Child(0)->SetActive(false);
        node.Child(1)->SetActive(true);
    }
    button->SetInteractable(interactable);
    return button;
}

void UIController::SetBuyButton(bool canBuy) {
    ShowOfferFace(static_cast<int>(StorePanel::BuyWithCoinsPanel), canBuy);
}

void UIController::SetChoseByKeysButton(bool canChose, int keysCount) {
    ShowOfferFace(static_cast<int>(StorePanel::OpenWithKeyPanel), canChose);
    SetText(_keysCountOnStoreButton, std::to_string(keysCount) + "/3");
    // The main key text is written along with the store's, so both show the same count.
    SetText(_mainKeyText, keysCount);
}

void UIController::SetRandomButton(bool canRandomize) {
    ShowOfferFace(static_cast<int>(StorePanel::RandomSkinsPanel), canRandomize);
}

void UIController::SetLegendaryButton(bool canChose, int day, int dayNeed) {
    ShowOfferFace(static_cast<int>(StorePanel::LegendarySkinsPanel), canChose);
    SetText(_daysCountOnStoreButton, "Days: " + std::to_string(day) + "/" + std::to_string(dayNeed));
}

void UIController::ApplySkin(bool isApplied, StorePanel page) {
    // The named page's button, not the one in view: the restore selects on every page at once.
    const auto index = static_cast<size_t>(page);
    if (index >= _storeButtons.size()) return;
    Platform::Button* button = _storeButtons[index].Get();
    if (!button) return;
    Node& node = button->GetNode();
    // The reverse of ShowOfferFace: whichever of the two ran last decides the face for that page.
    if (node.ChildCount() >= 2) {
        node.Child(0)->SetActive(true);
        node.Child(1)->SetActive(false);
        if (auto* label = node.Child(0)->GetComponentInChildren<Platform::Text>(true))
            label->SetText(isApplied ? "Applied" : "Apply");
    }
    button->SetInteractable(!isApplied);
}

void UIController::RevivalAnimation() {
    // A restart while a countdown is running must not leave two sets of tweens writing the circle
    // and the counter.
    KillRevivalTweens();
    Platform::Image* circle = _revivalCircleImage.Get();
    if (circle) {
        circle->SetFillAmount(1);
        circle->GetNode().SetActive(true);
    }
    SetText(_timeCounterText, 3);
    const auto linearScaled = [] {
        return Platform::TweenOptions()
            .SetEase(Platform::Ease::Linear)
            .SetClock(Platform::TweenClock::Scaled);
    };
    Platform::Ref<Platform::Image> circleRef = _revivalCircleImage;
    _revivalCircleTween = Platform::Tweens::Float(
        1, 0, kRevivalSeconds,
        [circleRef](float v) {
            if (Platform::Image* c = circleRef.Get()) c->SetFillAmount(v);
        },
        linearScaled().OnComplete([circleRef] {
            // Running out only hides the circle; neither the panel nor the match state changes
            // here.
            if (Platform::Image* c = circleRef.Get()) c->GetNode().SetActive(false);
        }));
    Platform::Ref<Platform::Text> counter = _timeCounterText;
    _revivalTimeTween = Platform::Tweens::Float(
        kRevivalSeconds, 0, kRevivalSeconds, [counter](float v) { SetText(counter, static_cast<int>(v)); },
        linearScaled());
}

void UIController::KillRevivalTweens() {
    Platform::Tweens::Kill(_revivalCircleTween);
    Platform::Tweens::Kill(_revivalTimeTween);
    _revivalCircleTween.Reset();
    _revivalTimeTween.Reset();
}

void UIController::RevivalButton() {
    videoAsked.Raise(RewardType::Revieve);
}

void UIController::Revive() {
    KillRevivalTweens();
    // The countdown hides the circle from its completion callback, so reviving early hides it
    // directly.
    if (Platform::Image* circle = _revivalCircleImage.Get()) circle->GetNode().SetActive(false);
    if (MatchState* game = MatchState::Current()) game->SetGameState(GameState::Revival);
}

void UIController::X5CoinsButton() {
    videoAsked.Raise(RewardType::Coins);
}

void UIController::GetX5Coins() {
    // Hidden before the reward is raised, so the button cannot be pressed again for the same win.
    SetActive(_x5CoinsButton, false);
    const int reward = CappedProduct(kRewardMultiplier, _winCoins);
    coinsRewarded.Raise(reward);
    // Replaces the stored win as well as the text: 40 coins become 200 in both, short of any cap.
    // A second call without a new SetWinCoins would start from 200.
    SetWinCoins(reward);
}

void UIController::OnDestroy() {
    KillRevivalTweens();
    Platform::Tweens::Kill(_fillTween);
}

}  // namespace Game
