#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The cash-out screen: the in-game balances against their exchange targets (redeem page), the VX balance
// against three targets (withdraw page) and an always empty record page. Nothing is ever exchanged or paid
// out: every exchange and withdrawal button answers that withdrawals are not available, and changes,
// sends and records nothing. The PT buttons also close the screen and point the player to the friends
// feature, where PT is earned.
class Pop_CashoutPanel : public UIPanel, public IUIMessage, public ILanguage {
public:
    // Exchange and withdrawal targets, in the game's cash units and counts.
    static constexpr int PtTargets[3] = {500, 1000, 5000};
    static constexpr int GoldTarget = 5000000;
    static constexpr int GoldCaption = 10000;
    static constexpr int AmazonTarget = 100;
    static constexpr int AmazonCaption = 10000;
    static constexpr int FriendCoinTarget = 100;
    static constexpr int FriendCoinCaption = 10000;
    static constexpr int AmazonTarget2 = 200;
    static constexpr int AmazonCaption2 = 20000;
    static constexpr int CashTargets[3] = {20000, 30000, 50000};
    // Where a selection frame sits relative to its card.
    static constexpr float SelectOffsetX = 8.3f;
    static constexpr float SelectOffsetY = -6.4f;
    // Seconds the refusal tip stays up.
    static constexpr float TipSeconds = 2.0f;
    // Name of the task that waits for the friend data.
    static constexpr const char* PtWaitTaskName = "WaitFriendData";

    explicit Pop_CashoutPanel(engine::ui::View& root);

    // Panel protocol.
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override;
    void SetContent() override;

    // Button handlers.
    void OnPtButtonClick();
    void OnExchangeButtonClick();
    void OnRecordButtonClick();
    void OnBackButtonClick();
    void OnHelpButtonClick();
    void OnCloseButtonClick();
    // A tap on payment card i of the redeem page (cash: of the withdraw page).
    void OnPayCardClick(bool cashPage, std::size_t index);

    // The PT total as shown: the number, then the localised unit in a smaller size.
    static std::string PtTotalText(double userTotal);
    // The PT total's cash equivalent: "≈ " and the VX amount of (whole PT / 1000) cash units.
    static std::string PtCashText(double userTotal);

    // The fields of the panel, bound to the template's views.
    engine::ui::View& bgRect;
    engine::ui::View& otherRect;
    engine::ui::Button& recordButton;
    engine::ui::Button& backButton;
    engine::ui::Button& helpButton;
    engine::ui::Button& closeButton;
    engine::ui::FadingGroup& gold_cashoutGroup;
    engine::ui::Image& single_gold_payCard;
    engine::ui::View& gold_pay_select;
    std::vector<engine::ui::Image*> allGoldPayCard;
    std::vector<std::string> allCountryString;
    engine::ui::Image& pt_pay_icon;
    engine::ui::Text& pt_num;
    engine::ui::Text& pt_tocash_num;
    engine::ui::Button& buttonPt_panel;
    engine::ui::Button& buttonPt_cashout_left;
    engine::ui::Button& buttonPt_cashout_mid;
    engine::ui::Button& buttonPt_cashout_right;
    engine::ui::Image& gold_cashout_pay_icon;
    engine::ui::Text& gold_num;
    engine::ui::Button& buttonGold_cashout;
    engine::ui::Image& amazon_cashout_pay_icon;
    engine::ui::Text& amazon_num;
    engine::ui::Button& buttonAmazon_cashout;
    engine::ui::Image& friendcoin_cashout_pay_icon;
    engine::ui::Image& friendcoin_token_icon;
    engine::ui::Text& friendcoin_num;
    engine::ui::Button& buttonFriendcoin_cashout;
    engine::ui::Image& amazon_cashout_pay_icon2;
    engine::ui::Text& amazon_num2;
    engine::ui::Button& buttonAmazon_cashout2;
    engine::ui::FadingGroup& cash_cashoutGroup;
    engine::ui::Text& cash_num;
    engine::ui::Image& single_cash_payCard;
    engine::ui::View& cash_pay_select;
    std::vector<engine::ui::Image*> allCashPayCard;
    engine::ui::Button& buttonCash_cashout_left;
    engine::ui::Button& buttonCash_cashout_mid;
    engine::ui::Button& buttonCash_cashout_right;
    engine::ui::Button& buttonConfirm;
    engine::ui::FadingGroup& cashout_recordGroup;
    bool isCashClick = false;
    bool needGuidePtEarn = false;
    engine::ui::Text& textGold_cashout_title;
    engine::ui::Text& textGold_select_pay_title;
    engine::ui::Text& textGold_pt_title;
    engine::ui::Text& textPt_cashout_left;
    engine::ui::Text& textPt_cashout_mid;
    engine::ui::Text& textPt_cashout_right;
    engine::ui::Text& textGold_cashout;
    engine::ui::Text& textAmazon_cashout;
    engine::ui::Text& textFriendcoin_cashout;
    engine::ui::Text& textAmazon_cashout2;
    engine::ui::Text& textCash_cashout_title;
    engine::ui::Text& textCash_balance_title;
    engine::ui::Text& textCash_select_pay_title;
    engine::ui::Text& textCash_cashout_button_title;
    engine::ui::Text& textCash_cashout_left;
    engine::ui::Text& textCash_cashout_mid;
    engine::ui::Text& textCash_cashout_right;
    engine::ui::Text& textCash_confirm;
    engine::ui::Text& textRecord_title;
    engine::ui::Text& textRecord_tip;
    // The line under both pages saying that every balance here is in-game only.
    engine::ui::Text& textGold_notice;
    engine::ui::Text& textCash_notice;

private:
    // Makes card i of a page (cloning the template when needed), shows its sprite and wires its tap.
    void MakePayCards(bool cashPage);
    // Puts a page's selection frame on card i.
    void PlaceSelect(bool cashPage, std::size_t index);
    // The five payment icons of the redeem page show payment name i.
    void SetRedeemPayIcons(std::size_t index);
    // Shows exactly one page (or the record page over the current one).
    void ShowPage(engine::ui::FadingGroup& page, bool shown);
    void FillRedeemProgress();
    // Scales each page's content down to fit the screen when it is too short for it.
    void FitPages();
    void ShowPtTotal();
    engine::Task PlaceSelectsNextFrame();
    engine::Task WaitForFriendData();
};

}  // namespace Out_Module
