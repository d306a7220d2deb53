#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "rewards/GiftItem.h"
#include "rewards/SpinItem.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The lucky spin: eight prize slots in a ring, the prize targets with the player's fragments, the cash-fragment
// bar, the energy and the countdown to the next fragment reset. A spin (the day's first free, later ones
// behind a rewarded video) draws one slot not yet won, runs the highlight round the ring until it slows down
// and stops there, and hands the prize to the single reward panel. Won slots stay won until a refresh.
class Pop_DrawphonePanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    // Name of the highlight task on the panel's runner.
    static constexpr const char* SpinTaskName = "AutoStartSpin";
    // Slots of the ring.
    static constexpr int SlotCount = 8;
    // Seconds per move of the highlight at full speed, and what each of the last four moves adds.
    static constexpr double FastInterval = 0.05;
    static constexpr double SlowDownStep = 0.1;
    // Seconds the highlight rests on the won slot before the prize shows.
    static constexpr double RestSeconds = 1.0;
    // Cash fragments a redeem would need.
    static constexpr int CashFragmentTarget = 100;

    explicit Pop_DrawphonePanel(engine::ui::View& root);
    ~Pop_DrawphonePanel() override;

    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    void OnBackButtonClick();
    void OnHelpButtonClick();
    void OnRefreshButtonClick();
    void OnSpinButtonClick();
    void OnRedeemClick();
    void OnRefreshAdCallback();
    void OnSpinAdCallback();

    // Shows the eight slots from the record.
    void RefreshSpinItem();
    // Energy, whether a spin is possible and whether it needs a video.
    void RefreshSpinState();
    // Fragments held towards every prize and the cash fragments.
    void RefreshAllGiftProgress();
    // The highlight run that stops on the slot of `reward`, then offers the prize.
    engine::Task AutoStartSpin(Reward reward, int rewardNum);

    engine::ui::Button& backButton;
    engine::ui::Button& helpButton;
    GiftItem& single_giftItem;
    std::vector<GiftItem*> allGifts;
    std::vector<Reward> allGiftRewardTypes;
    SpinItem& single_spinItem;
    std::vector<SpinItem*> allSpinItems;
    std::vector<Reward> allSpinItemRewardTypes;
    // Slots still winnable, in slot order; the highlight visits only these.
    std::vector<int> allSpinItemUnClaimIndex;
    engine::ui::Text& energyText;
    engine::ui::View& energyIconRect;
    engine::ui::Button& refreshButton;
    engine::ui::Button& spinButton;
    engine::ui::View& rectAd_icon;
    engine::ui::Image& cash_icon;
    engine::ui::Text& cash_progressText;
    engine::ui::Slider& cash_progressSlider;
    engine::ui::Button& cash_redeemButton;
    engine::ui::Text& clockText;
    bool isSpin = false;
    // The slot where the last spin stopped.
    int currentIndex = 0;
    // The slot of the last prize, -1 for none.
    int lastEndIndex = -1;
    int lastOperationIndexInData = -1;
    // The record's entry for the prize of the spin under way, kept from the moment the spin is paid.
    int spinClaimId = 0;
    int giftCount = 0;
    engine::ui::Text& textTitle1;
    engine::ui::Text& textTitle2;
    engine::ui::Text& textMy_gifts;
    engine::ui::Text& textRedeem;
    engine::ui::Text& textRefresh;
    engine::ui::Text& textSpin;
    engine::ui::Text& textGiftRedeemTip;

private:
    // On a screen taller than the design: the ring grows into the extra room under the lowered header.
    void LayOutTallMiddle();
};

}  // namespace Out_Module
