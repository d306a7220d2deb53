/*
 * Shows one earned invitation reward, sends its claim to the service and decides what follows once
 * the panel hides. Showing stores the kind and amount and fills the card; a claim button starts a
 * request, and either callback hides the panel if it is still up. claiming_ blocks a second
 * request while one is pending, and claimed_ carries the outcome to the hide handler, which either
 * holds the offer back or shows the panel again with the next reward.
 */
#include "online/InviteOk.h"

#include "core/ExtensionManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "online/Friends.h"
#include "online/Server.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {

const std::string& Localized(LanguageAreaEnum key) {
    return LanguageManager::GetMultiLanguageByArea(key);
}

// Changes only A to Z, so the result does not depend on the locale.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

InviteOk::InviteOk(engine::ui::View& root)
    : UIPanel(PanelType::FriendInviteOk, root),
      VX_BIND(reward_iconImage, "Card/Icon"),
      VX_BIND(reward_numText, "Card/Amount"),
      VX_BIND(double_rewardButton, "Card/Claim"),
      VX_BIND(single_rewardButton, "Card/Single"),
      VX_BIND(adGo, "Card/Claim/Video"),
      VX_BIND(closeButton, "Card/Close"),
      VX_BIND(textTip, "Card/Tip"),
      VX_BIND(textClaim, "Card/Claim/Text"),
      VX_BIND(textTitle, "Card/Title") {
    ButtonClickEvents::AddClickEvent(double_rewardButton, [this] { GetReward(); });
    ButtonClickEvents::AddClickEvent(single_rewardButton, [this] { GetReward(); });
    ButtonClickEvents::AddClickEvent(closeButton, [this] { OnCloseButtonClick(); });
}

void InviteOk::SetContent() {
    textTip.SetText(Localized(LanguageAreaEnum::FriendReward_Tip));
    textClaim.SetText(Localized(LanguageAreaEnum::CLAIM));
    textTitle.SetText(Localized(LanguageAreaEnum::CONGRATULATIONS_i));
}

void InviteOk::SendPanelShowArgs(PanelType, const std::vector<int>& args) {
    BeforeShowAnimation(args);
}

void InviteOk::BeforeShowAnimation(const std::vector<int>& args) {
    claiming_ = false;
    claimed_ = false;
    // With fewer than two values the stored reward becomes empty, and the icon and amount text
    // keep what they last showed.
    if (args.size() < 2) {
        engine::Log::Error("invitation reward shown without a reward");
        invite_ok_reward_type = Reward::Empty;
        invite_ok_reward_num = 0;
        return;
    }
    invite_ok_reward_type = static_cast<Reward>(args[0]);
    invite_ok_reward_num = args[1];
    engine::ui::View& icon = reward_iconImage.Owner();
    // Pt is shown without an icon, its unit following the amount as text. The view is reused
    // between showings, so other kinds must switch the icon back on.
    if (invite_ok_reward_type == Reward::Pt) {
        icon.SetActive(false);
    } else {
        icon.SetActive(true);
        // Friend coins have a sprite name of their own; other kinds use their enum name in lower
        // case, so Cash is looked up as "cash".
        const std::string sprite = invite_ok_reward_type == Reward::FriendCoin
                                       ? std::string("friendcoin_diamond")
                                       : Lower(engine::EnumName(invite_ok_reward_type));
        SpriteManager::SetImage(reward_iconImage,
                                SpriteManager::GetSprite(SpriteAtlas_Name::MainMenu, sprite));
    }
    // Both claim buttons run GetReward, so hiding this one still leaves a way to claim.
    single_rewardButton.Owner().SetActive(false);
    adGo.SetActive(false);
    switch (invite_ok_reward_type) {
        case Reward::Pt:
            reward_numText.SetText("x " + ExtensionManager::GetTokenShowString(invite_ok_reward_num) +
                                   Localized(LanguageAreaEnum::PT));
            break;
        case Reward::Cash:
            reward_numText.SetText("x " + ExtensionManager::GetCashShowString(invite_ok_reward_num, false));
            break;
        default:
            reward_numText.SetText("x " + ExtensionManager::GetTokenShowString(invite_ok_reward_num));
            break;
    }
}

void InviteOk::GetReward() {
    if (claiming_) return;
    if (!Server::Instance || !Server::CanRequest(Server_RequestType::GetInviteReward)) {
        engine::Log::Info("invitation reward not claimed: no game service on this build");
        if (GameManager::Instance)
            GameManager::Instance->ShowTip(Localized(LanguageAreaEnum::Tip_FriendDataNotGet), 2.0f);
        return;
    }
    // Set after the checks, so an attempt that sent nothing can be repeated, and before the
    // request, so a callback that ran at once would still leave it cleared.
    claiming_ = true;
    Server::Instance->ConnectToGetInviteReward([this] { OnGetRewardCallback(); },
                                               [this] { OnGetRewardErrorCallback(); }, nullptr, true);
}

void InviteOk::OnGetRewardCallback() {
    claiming_ = false;
    // Must precede the hide, because TriggerPanelHideEvent reads it. If the player closed the
    // panel while waiting, the reply leaves it hidden.
    claimed_ = true;
    if (Root().ActiveSelf()) UIManager::HidePanel(Root());
}

void InviteOk::OnGetRewardErrorCallback() {
    // claimed_ stays false here, so hiding takes the same path as closing without a claim.
    claiming_ = false;
    if (Root().ActiveSelf()) UIManager::HidePanel(Root());
}

void InviteOk::OnCloseButtonClick() {
    UIManager::HidePanel(Root());
}

void InviteOk::TriggerPanelHideEvent() {
    // Unclaimed, the reward is offered again on the next visit, not straight away, so a refused or impossible
    // claim never traps the player in this panel.
    const bool claimed = claimed_;
    // Both flags are reset before the panel can be shown again below; the local copy keeps the
    // outcome for this call.
    claimed_ = false;
    claiming_ = false;
    if (!claimed) Friends::HoldInviteRewardOffer();
    UIManager::SendMessageToPanel(PanelType::FriendInviteOk, PanelType::Friend, {});
    // This tests the count stored earlier, before the next line but one replaces it.
    if (!claimed || UIManager::inviteOkCount <= 0) return;
    const auto& data = GameManager::SaveData().friendData;
    const auto& conf = data.reward_conf;
    // The reward about to be offered is left out of the count: with invite_num 5 and
    // invite_receive 2 it becomes 2.
    UIManager::inviteOkCount = data.invite_num - conf.invite_receive - 1;
    // Picks the gt_flag pair once invite_receive + 1 exceeds invite_flag. With invite_flag 3,
    // invite_receive 2 gives 3 < 3, so lt_flag applies; invite_receive 3 gives 3 < 4, so gt_flag
    // does.
    const bool later = conf.invite_flag < conf.invite_receive + 1;
    const Reward kind = later ? conf.gt_flag_type : conf.lt_flag_type;
    const int amount = later ? conf.gt_flag_num : conf.lt_flag_num;
    if (kind != Reward::Empty)
        UIManager::ShowPanel(PanelType::FriendInviteOk, PanelType::FriendInviteOk,
                             {static_cast<int>(kind), amount});
}

}  // namespace Out_Module
