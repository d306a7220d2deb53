#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "online/FriendInviteRecordItem.h"
#include "online/OnlineState.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The friends panel: the friend-coin balance, yesterday's contributors, the invitation and its next reward.
// Everything shown comes from the friend data the web-service client stored; the panel never changes it.
class Friends : public UIPanel, public IUIMessage, public ILanguage {
public:
    // The balance patterns: the amount, then the localised unit in a smaller size.
    static constexpr const char* BalancePattern = "{0} <size=70>{1}</size>";
    static constexpr const char* SmallBalancePattern = "{0} <size=55>{1}</size>";
    // The path of the invitation link below the game service's address.
    static constexpr const char* InvitePath = "/Vexoria/";
    // Seconds the "invitation copied" toast stays.
    static constexpr float CopiedTipSeconds = 2.0f;

    explicit Friends(engine::ui::View& root);

    // Panel protocol: every show refreshes; the invitation-reward panel's report refreshes too.
    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void TriggerPanelHideEvent() override {}
    void SetContent() override;

    // Shows the stored friend data and offers a waiting invitation reward.
    void RefreshFriendList();
    void OnBackButtonClick();
    void OnHelpButtonClick();
    void OnCashoutButtonClick();
    // Shares the invitation: on the desktop the text goes to the clipboard and a toast says so.
    void OnInviteButtonClick();
    void OnMyfriendsButtonClick();
    // Pack B turned on: the cash-out button shows.
    void OnChangePackB();

    // The invitation link for a code, built only on the configured game-service address ("" without one).
    static std::string InvitationLink(const std::string& inviteCode);
    // Keeps a waiting invitation reward from opening again until the panel is shown next (the player closed
    // it, or the service refused the claim).
    static void HoldInviteRewardOffer() { inviteRewardOfferHeld_ = true; }

    engine::ui::View& topRect;
    engine::ui::Button& backButton;
    engine::ui::Button& helpButton;
    engine::ui::Button& cashoutButton;
    engine::ui::View& midRect;
    engine::ui::Button& bannerButton;
    engine::ui::Button& myfriendsButton;
    engine::ui::Image& friend_headImage1;
    engine::ui::Image& friend_headImage2;
    engine::ui::Image& friend_headImage3;
    engine::ui::Button& inviteButton;
    engine::ui::Image& invite_reward_iconImage;
    engine::ui::View& lastdayGo;
    engine::ui::View& nofriend_tipGo;
    engine::ui::View& single_invite_record_item;
    // The rows of yesterday's contributors; the first is the template.
    std::vector<std::unique_ptr<FriendInviteRecordItem>> all_invite_friend_items;
    engine::ui::View& viewport;
    engine::ui::Text& pt_numText;
    engine::ui::Text& myfriends_numText;
    engine::ui::Text& invite_reward_numText;
    engine::ui::Text& yesterday_pt_numText;
    engine::ui::Text& total_pt_numText;
    engine::ui::Text& textHelp;
    engine::ui::Text& textBalance;
    engine::ui::Text& textCashout;
    engine::ui::Text& textInvite_friends;
    engine::ui::Text& textYesterday_income;
    engine::ui::Text& textTotal_income;
    engine::ui::Text& textLastdaydetail;
    engine::ui::Text& textNofriendtip;
    engine::ui::Text& textTitle;

private:
    FriendInviteRecordItem& RecordItem(std::size_t index);

    static inline bool& inviteRewardOfferHeld_ = onlineState().inviteRewardOfferHeld;
    std::vector<std::size_t> order_;  // yesterday's ranking, kept to refresh without allocating
};

}  // namespace Out_Module
