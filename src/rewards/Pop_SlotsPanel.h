#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Task.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// Where the reel strip stands for one multiple to show in its window.
struct MultipleOffset {
    int Multiple = 1;
    float xOffset = 0;
};

// A reward with a multiplier reel: the player takes the plain reward behind an interstitial, or watches a
// rewarded video to spin the reel, which stops on the multiple the opener chose and pays reward × multiple.
// In its extra-ball mode (reward Ball, opened by the play one ball short of a bingo) the reel decides the
// number of balls and the video is the only way to get them. On hiding it tells the opener [balls granted]
// (0 when none).
class Pop_SlotsPanel : public UIPanel,
                       public IUIMessage,
                       public ILanguage,
                       public engine::ui::AnimationEventReceiver {
public:
    // The reel's two halves of spinning, before and after it is moved to the chosen multiple.
    static constexpr double SpinHalfSeconds = 1.25;

    explicit Pop_SlotsPanel(engine::ui::View& root);

    // --- Panel protocol ---
    // args = [reward kind, base amount, multiple (for Ball: the number of balls)], and a pending-claim id when
    // a prize is offered again.
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    // Sends the reply to the opener.
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    // --- Buttons, ads and animation events ---
    void OnCloseButton();
    void OnMoreButtonClick();
    void OnClaimButtonClick();
    // The rewarded video was watched: the reel spins.
    void OnAdCallback();
    // The interstitial was asked for: the panel hides and pays the base amount.
    void OnIVCallback();
    void OnAnimationEvent(std::string_view function) override;
    // The spin has come to rest: pays reward × multiple and hides.
    void OnSpinEnd();
    // The show animation has ended.
    void OnAinamtionEnd();

    // The reel position of a multiple; ×1's (logged) for a multiple the reel does not have.
    float GetMultipleXoffset(int multiple) const;

    // The fields of the panel, bound to the template's views.
    engine::ui::View& cash_topGo;
    engine::ui::View& cash_titleGo;
    engine::ui::View& other_titleGo;
    engine::ui::Button& closeButton;
    engine::ui::Button& moreButton;
    engine::ui::Button& claimButton;
    engine::ui::Animator& animator;
    engine::ui::Image& rewardImage;
    engine::ui::Text& numText;
    engine::ui::Text& tipText;
    engine::ui::Text& claimText;
    // The extra-ball offer's visible way out: it closes the offer as the X does.
    engine::ui::Button& declineButton;
    engine::ui::Text& declineText;
    engine::ui::View& aRect;
    const std::array<MultipleOffset, 5> multipleOffsets{
        {{1, -304.0f}, {2, 330.0f}, {3, 175.0f}, {4, -146.0f}, {5, 12.0f}}};
    bool hasGetBall = false;
    float offset = 0;
    Reward reward = Reward::Empty;
    int rewardNum = 0;
    int rewardMultiple = 1;
    PanelType fromPanelType = PanelType::System;
    engine::ui::Text& textTitle_normal;
    engine::ui::Text& textTitle_cash;
    engine::ui::Text& textMore;
    engine::ui::View& rectAd_icon;

private:
    static constexpr const char* SpinTaskName = "SpinReel";

    void SetButtonsPressable(bool pressable);
    void SetClaimPressable(bool pressable);
    // Pays `num` of the reward (gold and cash fly the base amount from the reward picture).
    void Pay(int num);
    // "多倍奖励" / "放弃多倍奖励" with the kind's name.
    std::string AdDescription(const char* what) const;
    engine::Task SpinReel();

    engine::ui::Image& claimImage_;
    // Counts showings, so that an ad that ends after its showing pays nothing into a later one.
    std::uint64_t showing_ = 0;
    // The reward of this showing has been paid.
    bool paid_ = false;
    // The record's entry for the prize shown (0: none).
    int claimId_ = 0;
};

}  // namespace Out_Module
