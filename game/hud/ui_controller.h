// UIController: the game screen's panels, texts, level strip, boss notice and store buttons, the
// revival countdown of the lose panel and the two rewarded-video buttons. It holds no game rules.
#pragma once

#include <vector>

#include "game/core/game_enums.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"
#include "platform/tween/tween_types.h"
#include "platform/ui/image.h"

namespace Platform {
class Button;
class Text;
}  // namespace Platform

namespace Game {

class UIController : public Platform::Component {
public:
    static constexpr float kRevivalSeconds = 3.0f;
    static constexpr float kBarFillSeconds = 0.3f;
    static constexpr int kRewardMultiplier = 5;

    // Set in the scene.
    Platform::Ref<Platform::Node> _startPanel;
    Platform::Ref<Platform::Node> _winPanel;
    Platform::Ref<Platform::Node> _losePanel;
    Platform::Ref<Platform::Node> _tutorialPanel;
    Platform::Ref<Platform::Node> _storePanel;
    Platform::Ref<Platform::Text> _levelText;
    Platform::Ref<Platform::Text> _mainCoinsText;
    Platform::Ref<Platform::Text> _winCoinsText;
    Platform::Ref<Platform::Text> _storeCoinsText;
    Platform::Ref<Platform::Text> _mainKeyText;
    Platform::Ref<Platform::Text> _bossText;
    Platform::Ref<Platform::Image> _fillAmount;
    Platform::Ref<Platform::Text> _currentLevelFirstText;
    Platform::Ref<Platform::Text> _currentLevelSecondText;
    Platform::Ref<Platform::Text> _nextLevelFirstText;
    Platform::Ref<Platform::Text> _nextLevelSecondText;
    Platform::Ref<Platform::Text> _storePageText;
    // One per store page: child 0 reads "Apply" or "Applied", child 1 shows the page's offer.
    std::vector<Platform::Ref<Platform::Button>> _storeButtons;
    std::vector<Platform::Ref<Platform::Node>> _pagePoints;
    Platform::Ref<Platform::Text> _keysCountOnStoreButton;
    Platform::Ref<Platform::Text> _daysCountOnStoreButton;
    Platform::Sprite _lockedLevel;
    Platform::Sprite _unlockedLevel;
    Platform::Sprite _currentLevel;
    std::vector<Platform::Sprite> _settingIcons;  // by LevelSetting value
    Platform::Ref<Platform::Image> _currentSettingImage;
    Platform::Ref<Platform::Image> _nextSettingImage;
    std::vector<Platform::Ref<Platform::Image>> _levelsImages;  // the cells of the level strip
    Platform::Ref<Platform::Node> _x5CoinsButton;
    Platform::Ref<Platform::Image> _revivalCircleImage;
    Platform::Ref<Platform::Text> _timeCounterText;

    int WinCoins() const { return _winCoins; }
    StorePanel CurrentStorePanel() const { return _currentStorePanel; }

    void ActivePanel(bool isActive, UIPanels uIPanels);
    void ResetUI();
    void SetLevelText(int levelCount);
    void SetCoinsText(int coin);
    void SetMainKeyText(int key);
    void SetKeysText(int key);
    void SetWinCoins(int coins);
    void SetLevelComplete(int currentLevel);
    void SetBarFillAmount(float value);
    void ActiveBossText();
    void ShowTutorial();
    void SetActiveStorePanel(bool isActive);
    void ChangeStorePanel(int storePanel);
    void ChangeStorePage(int pageIndex);
    void SetBuyButton(bool canBuy);
    void SetChoseByKeysButton(bool canChose, int keysCount);
    void SetRandomButton(bool canRandomize);
    void SetLegendaryButton(bool canChose, int day, int dayNeed);
    // The apply face of `page`'s button: "Applied" and not pressable, or "Apply".
    void ApplySkin(bool isApplied, StorePanel page);

    // The lose panel's countdown and the rewarded-video buttons.
    void RevivalAnimation();
    void RevivalButton();
    void Revive();
    void X5CoinsButton();
    void GetX5Coins();

    void OnDestroy() override;

    // What the HUD asks of the rooms above it; the scene's wiring subscribes them.
    Platform::Event<bool> tutorialHintShown;     // the aiming hint came up (true) or went (false)
    Platform::Event<StorePanel> storePageShown;  // the store shows this page now
    Platform::Event<int> coinsRewarded;          // the wallet gains these coins (the ×5 reward)
    Platform::Event<RewardType> videoAsked;      // a button asks for a rewarded video

private:
    // Shows the offer face (child 1) of a page's button and sets whether it can be pressed.
    Platform::Button* ShowOfferFace(int page, bool interactable);
    void KillRevivalTweens();

    int _winCoins = 0;
    Platform::TweenHandle _revivalCircleTween;
    Platform::TweenHandle _revivalTimeTween;
    Platform::TweenHandle _fillTween;
    StorePanel _currentStorePanel = StorePanel::BuyWithCoinsPanel;
};

}  // namespace Game
