#pragma once

#include <string_view>
#include <vector>

#include "config/Vector2Int.h"
#include "engine/Task.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "rewards/WheelOne.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The prize wheel after a bingo line: twelve sectors from the configuration, one spin for every line the play
// owes (CardGenerate::BingoCount). Each spin draws its sector halfway through, stops with the drawn sector
// under the pointer and hands the prize to a claim panel (the single reward panel, the slots reel for a
// random multiple, or the more-spin offer for the empty sector); each claim's report takes one spin, and the
// wheel spins again or hides. After hiding it opens the key boxes when three keys are held, else the play
// goes on.
//
// The spin animation turns the spinner by whole turns. The draw sets the base to the drawn sector's angle;
// so that the wheel does not jump, the settling view between them takes up the change at once and gives it
// back while the spin slows down, always in the spinning direction.
class Pop_WheelPanel : public UIPanel,
                       public IUIMessage,
                       public ILanguage,
                       public engine::ui::AnimationEventReceiver {
public:
    // The number of sectors the wheel must have.
    static constexpr int WheelMustAllocationNum = 12;
    // The two identical spin states (alternated to restart the spin) and the stop they run into.
    static constexpr std::string_view SpinState = "WheelRotate";
    static constexpr std::string_view SpinStateAgain = "WheelRotate 0";
    static constexpr std::string_view StopState = "WheelStop";

    explicit Pop_WheelPanel(engine::ui::View& root);

    // --- Panel protocol ---
    // The wheel shows and its first spin starts; the arguments are not read.
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    // Reports of the claim panels: each takes a spin (a watched more-spin offer gives one back first).
    void SendArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    // --- Animation events ---
    void OnAnimationEvent(std::string_view function) override;
    // Mid-spin: counts the spin, draws the sector and turns the base to it.
    void ChangeWheelBase();
    // The wheel has come to rest: the prize goes to its claim panel.
    void AfterRotateAnimation();
    // The hide animation has ended: the key boxes or the play.
    void AfterHideAnimation();

    // The sector template, which is also sector 0.
    WheelOne& wheelOne;
    // The turning base that carries the sectors.
    engine::ui::View& wheelRect;
    engine::ui::Animator& animator;
    // (reward kind, amount) of each sector, in sector order.
    std::vector<Vector2Int> wheelAllocation;
    // The drawn sector's kind, amount and multiple, and whether the multiple is drawn on the slots reel.
    int willGetRewardType = 0;
    int willGetRewardNum = 0;
    int willGetRewardTypeMultiple = 1;
    bool willGetRewardNeedRandomMultiple = false;
    // Which of the two spin states plays next.
    bool isZero = false;
    engine::ui::Text& textTitle;

    // The sectors in sector order (empty when the configuration has not twelve).
    const std::vector<WheelOne*>& Sectors() const { return sectors_; }
    // The wheel's angle as the player sees it: spin, settling and base together (degrees, counter-clockwise).
    float ShownRotation() const;
    // A claim panel has the drawn prize and the wheel waits for its report.
    bool AwaitingClaim() const { return awaitingClaim_; }
    // True while the landed sector is lit, before its claim panel comes up.
    bool ShowingLanded() const { return holdLeft_ > 0; }
    // Seconds the landed sector stays lit, with its burst, before the claim panel covers the wheel.
    static constexpr float LandedHoldSeconds = 0.9f;

private:
    static constexpr const char* SettleTaskName = "Settle";

    void AutoGenerateWheelIcon();
    void PlayHideAnimation();
    // Gives the settling view's turn back during each stop, eased at both ends so the speed never jumps.
    engine::Task Settle();

    engine::ui::View& spinner_;
    engine::ui::View& settle_;
    std::vector<WheelOne*> sectors_;
    // Degrees the spinner turns in the stop state (from the authored animation).
    float stopTravel_ = 0;
    // The settling turn at the draw, and whether it is still being given back.
    float settleFrom_ = 0;
    bool settling_ = false;
    // Seconds left of the landed sector's hold (0: none).
    float holdLeft_ = 0;
    // The highlight over the sector under the pointer.
    engine::ui::View& landed_;
    // Shows the claim panel of the drawn prize.
    void ShowClaim();
    // The draw raised an error: this spin pays nothing.
    bool drawFailed_ = false;
    bool awaitingClaim_ = false;
    // Shown and not yet hidden.
    bool visiting_ = false;
};

}  // namespace Out_Module
