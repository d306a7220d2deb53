#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "engine/Task.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/SpriteManager.h"
#include "ui/UIPanel.h"

namespace Out_Module {

class MenuDrawPhoneIconAnimationEvent;

// The top layer of the home screen, kept up during games: the balances, the entry buttons of every feature,
// the gift balloon, and the hand-off that opens a game once the main panel has spent the cards.
class MainMenuPanel : public UIPanel,
                      public IUIMessage,
                      public ILanguage,
                      public engine::ui::AnimationEventReceiver {
public:
    // First argument of the main panel's messages.
    enum class Args { PlayMainTransitionGameAnimation = 0 };

    // Seconds between balloon flights.
    static constexpr float NormalFlyInterval = 120.0f;
    // Seconds before a new player's first balloon flight.
    static constexpr float FirstFlyDelay = 300.0f;
    // Length of one balloon flight (the "Fly" animation).
    static constexpr float FlyDuration = 10.083f;
    // Name of the balloon task on the panel's runner.
    static constexpr const char* BallonTaskName = "GiftBallonFly";
    static constexpr const char* CountUpTaskName = "CountUp";

    explicit MainMenuPanel(engine::ui::View& root);
    ~MainMenuPanel() override;

    // Panel protocol.
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void TriggerPanelHideEvent() override {}
    void SetContent() override;

    // Animation events of the menu's animator.
    void OnAnimationEvent(std::string_view function) override;
    // Mid-point of the switch to the in-game state: the game panel opens here.
    void AtMainToGameTransitionMid();

    // The next prize icon of the lucky-spin button (cycling through the nine prizes).
    const Sprite* GetNextDrawPhoneIcon();

    // Button handlers.
    void OnGoldButtonClick();
    void OnCashButtonClick();
    void OnAmazonButtonClick();
    void OnSettingButtonClick();
    void OnBackMainButtonClick();
    void OnGiftButtonClick();
    void OnMiniGameButtonClick();
    void OnTaskButtonClick();
    void OnPhoneButtonClick();
    void OnPigButtonClick();
    void OnGiftBallonButtonClick();

    // Balance refreshes (also the event listeners).
    void UpdateGoldText();
    void UpdateCashText();
    void UpdateAmazonCardText();
    void UpdatePigProgress();
    void UpdatePhoneProgress();
    // The wallet bubble is due today (pack B, the first week, the cash counter not yet tapped today).
    bool PayBubbleDue() const;
    // Shows the wallet bubble when it is due and no play is on screen.
    void RefreshPayBubble();
    // A reward's coins reached the gold or cash counter: it counts up to the balance.
    void CountUpTo(Reward kind);
    // Seconds a counter takes to count up to its balance.
    static constexpr double CountUpSeconds = 0.45;

    // The fields of the menu, bound to the template's views.
    engine::ui::FadingGroup* canvasGroup;
    engine::ui::View& topRect;
    engine::ui::Animator& animator;
    // The balloon's own animator ("idle", "Fly"); it sits on the balloon's parent so that it can show the
    // hidden balloon again.
    engine::ui::Animator& ballonAnimator;
    engine::ui::Button& goldButton;
    engine::ui::Text& goldText;
    engine::ui::Button& cashButton;
    engine::ui::Text& cashText;
    engine::ui::Image& paypalGo;
    engine::ui::Button& amazonButton;
    engine::ui::Text& amazonText;
    engine::ui::Button& settingButton;
    engine::ui::Button& backMainButton;
    engine::ui::Button& giftButton;
    engine::ui::Button& mini_gameButton;
    engine::ui::Button& taskButton;
    engine::ui::View& taskRedpoint;
    engine::ui::View& task_lockGo;
    engine::ui::Image& phone_progressImage;
    engine::ui::Button& phoneButton;
    MenuDrawPhoneIconAnimationEvent& phoneEvent;
    engine::ui::View& phone_lockGo;
    engine::ui::Button& pigButton;
    engine::ui::Image& pig_progressImage;
    engine::ui::View& pig_lockGo;
    engine::ui::Button& gift_ballonButton;
    int gamePanelNum = 0;
    engine::ui::Text& textGift_num;
    engine::ui::Text& textTask_name;
    engine::ui::Text& textPig_name;
    engine::ui::Text& textPhone_name;
    std::vector<Reward> drawPhoneButtonIconOrder;
    int drawPhoneButtonIconIndex = 0;
    std::string giftIconName_;  // the sprite name of the icon shown next

private:
    // The once-only set-up, run at the first show (when the panel is active and in place).
    void OnCreated();
    // Moves the column's in-game place down by `offset` (a tall screen's lower bar and home button).
    void LowerInGameColumn(float offset);
    // The balloon's flights, while it has something to give.
    engine::Task GiftBallonFly();
    // Asks for the sprites of the panels the home screen opens most, a second after it shows.
    engine::Task WarmNextPanels();
    // True when the features behind the balances may open now (pack B, no game about to start or ending,
    // no wheel spin owed).
    bool CanOpenBalanceFeature() const;
    // Pauses the running game before a pop-up opens over it.
    void PauseGameIfShowing();
    void ResumeGameIfShowing();
    void OpenCashout(int tab);
    void RefreshTaskRedpoint();
    void ShowGuide(engine::ui::View& target, std::string_view guideName);

    bool created_ = false;
    // The counter's task: it rolls the gold and cash texts towards their balances while a count-up runs.
    engine::Task CountUp();
    void ShowGold(int value);
    void ShowCash(int value);
    int shownGold_ = 0;
    int shownCash_ = 0;
    std::string cashShown_;  // the cash label's text, formatted in place while it counts up
    // Count-ups under way (from, seconds run) per counter; a negative time means none.
    int goldFrom_ = 0;
    int cashFrom_ = 0;
    double goldTime_ = -1;
    double cashTime_ = -1;
    // A play is on screen (from the transition into it until it hands back to the home screen).
    bool inPlay_ = false;
};

}  // namespace Out_Module
