/*
 * Draws the friends panel from the stored friend data and opens the panel for a waiting invitation
 * reward. Every show, and every report from the FriendInviteOk panel, ends in RefreshFriendList,
 * which redraws the amounts, yesterday's ranking, the head icons and the next reward before it
 * decides whether to offer a claim. That offer can be held back by a shared flag, which only the
 * next show releases here. The invite button works apart from this: it builds a link from the
 * saved code and copies it to the clipboard.
 */
#include "online/Friends.h"

#include <algorithm>
#include <numeric>

#include "core/ExtensionManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/Device.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "online/HeadIcon.h"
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

// Fills {0} of the pattern with the formatted points and {1} with the localised unit, so the
// pattern alone decides the unit's size.
std::string Amount(const char* pattern, double value) {
    return LanguageManager::Format(pattern, ExtensionManager::GetPointsShowString(value),
                                   Localized(LanguageAreaEnum::PT));
}

// The gap kept between the income cards and the list once the banner's place is the list's.
constexpr float kListGap = 20.0f;

}  // namespace

Friends::Friends(engine::ui::View& root)
    : UIPanel(PanelType::Friend, root),
      VX_BIND(topRect, "Top"),
      VX_BIND(backButton, "Top/Back"),
      VX_BIND(helpButton, "Top/Help"),
      VX_BIND(cashoutButton, "Mid/Balance/Cashout"),
      VX_BIND(midRect, "Mid"),
      VX_BIND(bannerButton, "Mid/Banner"),
      VX_BIND(myfriendsButton, "Mid/Balance/MyFriends"),
      VX_BIND(friend_headImage1, "Mid/Balance/MyFriends/Head1"),
      VX_BIND(friend_headImage2, "Mid/Balance/MyFriends/Head2"),
      VX_BIND(friend_headImage3, "Mid/Balance/MyFriends/Head3"),
      VX_BIND(inviteButton, "Mid/Invite"),
      VX_BIND(invite_reward_iconImage, "Mid/Invite/Reward/Icon"),
      VX_BIND(lastdayGo, "Mid/Viewport/Content/LastDay"),
      VX_BIND(nofriend_tipGo, "Mid/Viewport/Content/NoFriend"),
      VX_BIND(single_invite_record_item, "Mid/Viewport/Content/Item"),
      VX_BIND(viewport, "Mid/Viewport"),
      VX_BIND(pt_numText, "Mid/Balance/Num"),
      VX_BIND(myfriends_numText, "Mid/Balance/MyFriends/Num"),
      VX_BIND(invite_reward_numText, "Mid/Invite/Reward/Text"),
      VX_BIND(yesterday_pt_numText, "Mid/Yesterday/Num"),
      VX_BIND(total_pt_numText, "Mid/Total/Num"),
      VX_BIND(textHelp, "Top/Help/Text"),
      VX_BIND(textBalance, "Mid/Balance/Label"),
      VX_BIND(textCashout, "Mid/Balance/Cashout/Text"),
      VX_BIND(textInvite_friends, "Mid/Invite/Text"),
      VX_BIND(textYesterday_income, "Mid/Yesterday/Label"),
      VX_BIND(textTotal_income, "Mid/Total/Label"),
      VX_BIND(textLastdaydetail, "Mid/Viewport/Content/LastDay/Text"),
      VX_BIND(textNofriendtip, "Mid/Viewport/Content/NoFriend/Text"),
      VX_BIND(textTitle, "Top/Title") {
    ButtonClickEvents::AddClickEvent(backButton, [this] { OnBackButtonClick(); });
    ButtonClickEvents::AddClickEvent(helpButton, [this] { OnHelpButtonClick(); });
    ButtonClickEvents::AddClickEvent(cashoutButton, [this] { OnCashoutButtonClick(); });
    ButtonClickEvents::AddClickEvent(inviteButton, [this] { OnInviteButtonClick(); });
    ButtonClickEvents::AddClickEvent(myfriendsButton, [this] { OnMyfriendsButtonClick(); });
    // The template serves as row 0 and RecordItem clones it for further rows.
    all_invite_friend_items.push_back(std::make_unique<FriendInviteRecordItem>(single_invite_record_item));
    RegisterField("all_invite_friend_items[0]", single_invite_record_item);

    // A tall screen gives the top bar room below the status bar; the list takes whatever height is left.
    if (GameManager::ExpandCoe > 1.0f) {
        // The top bar grows and the middle part's upper edge drops by the same offset, so the two
        // keep their distance.
        topRect.SetSizeDelta(topRect.SizeDelta() + engine::ui::Vec2{0, GameManager::TopMoveDownOffset});
        midRect.SetOffsetMax(midRect.OffsetMax() - engine::ui::Vec2{0, GameManager::TopMoveDownOffset});
    }
    // No banner on this build: its height goes to the list.
    engine::ui::View& banner = bannerButton.Owner();
    banner.SetActive(false);
    // Raises the list's top edge by the banner's height plus the gap: a banner 180 high would give
    // the list 200 more.
    viewport.SetOffsetMax(viewport.OffsetMax() + engine::ui::Vec2{0, banner.Size().y + kListGap});
    cashoutButton.Owner().SetActive(true);
}

// Sets the fixed labels only. Texts that mix words with amounts are formatted in
// RefreshFriendList, so they take a new language at the next refresh.
void Friends::SetContent() {
    textHelp.SetText(Localized(LanguageAreaEnum::Friend_Help));
    textBalance.SetText(Localized(LanguageAreaEnum::Friend_Balance));
    textCashout.SetText(Localized(LanguageAreaEnum::CASH_OUT));
    textInvite_friends.SetText(Localized(LanguageAreaEnum::Invite_Friends));
    textYesterday_income.SetText(Localized(LanguageAreaEnum::Friend_YesterdayIncome));
    textTotal_income.SetText(Localized(LanguageAreaEnum::Friend_TotalIncome));
    textLastdaydetail.SetText(Localized(LanguageAreaEnum::Friend_LastDayDetail));
    textNofriendtip.SetText(Localized(LanguageAreaEnum::Friend_NoFriendTip));
    textTitle.SetText(Localized(LanguageAreaEnum::Invite_Friends));
}

void Friends::SendPanelShowArgs(PanelType, const std::vector<int>&) {
    // Must come before the refresh, which reads the flag to decide whether to open the reward
    // panel. SendArgs leaves the flag alone, so a hold outlasts that panel's report.
    inviteRewardOfferHeld_ = false;
    RefreshFriendList();
}

void Friends::SendArgs(PanelType fromPanelType, const std::vector<int>&) {
    if (fromPanelType == PanelType::FriendInviteOk) RefreshFriendList();
}

// Creates the missing rows up to the index, as FriendList::Item does; rows are never removed, so
// the pool stays as large as the longest ranking needed.
FriendInviteRecordItem& Friends::RecordItem(std::size_t index) {
    while (all_invite_friend_items.size() <= index) {
        engine::ui::View& row = single_invite_record_item.CloneUnder(*single_invite_record_item.Parent());
        RegisterField("all_invite_friend_items[" + std::to_string(all_invite_friend_items.size()) + "]", row);
        all_invite_friend_items.push_back(std::make_unique<FriendInviteRecordItem>(row));
    }
    return *all_invite_friend_items[index];
}

void Friends::RefreshFriendList() {
    const auto& data = GameManager::SaveData();
    const auto& friendData = data.friendData;
    const auto& friends = friendData.two_user_list;

    // The same user_total feeds both the balance and the total income, in two unit sizes.
    pt_numText.SetText(Amount(BalancePattern, friendData.user_total));
    total_pt_numText.SetText(Amount(SmallBalancePattern, friendData.user_total));
    // Here the localised text is itself the pattern, with the friend count as its argument.
    myfriends_numText.SetText(
        LanguageManager::Format(Localized(LanguageAreaEnum::Friend_MyFriend),
                                ExtensionManager::GetTokenShowString(friendData.invite_num)));
    yesterday_pt_numText.SetText(Amount(SmallBalancePattern, friendData.yestday_team_all));

    // Yesterday's contributors, most first; of equal amounts the friend stored later comes first.
    for (auto& item : all_invite_friend_items) item->Row().SetActive(false);
    // Sorts indexes rather than friends: the save data stays untouched and the head icons below
    // can still use stored order.
    order_.resize(friends.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    // The index settles ties, so no two entries compare equal and the result is the same on every
    // refresh. Amounts 4, 7, 4 give the order 1, 2, 0.
    std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
        const double va = friends[a].yestday_doller, vb = friends[b].yestday_doller;
        return va > vb || (va == vb && a > b);
    });
    bool anyRecord = false;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const auto& f = friends[order_[i]];
        // Whole coins only: an amount between 0 and 1 becomes 0 and gets no row. With 5.2, 3 and
        // 0.4, rows 0 and 1 show 5 and 3.
        const int brought = static_cast<int>(f.yestday_doller);
        if (brought == 0) continue;
        FriendInviteRecordItem& item = RecordItem(i);
        item.Row().SetActive(true);
        item.Init(f.user_img, f.user_name, brought, f.distance);
        anyRecord = true;
    }
    // The heading needs a visible row, the tip needs an empty friend list. With friends who
    // brought nothing yesterday, neither shows.
    lastdayGo.SetActive(anyRecord);
    nofriend_tipGo.SetActive(friends.empty());
    myfriendsButton.Owner().SetActive(!friends.empty());

    engine::ui::Image* heads[] = {&friend_headImage1, &friend_headImage2, &friend_headImage3};
    // Takes the first three friends as stored, not as ranked. With two friends the third head is
    // hidden, and the size check keeps the lookup inside the list.
    for (std::size_t i = 0; i < 3; ++i) {
        heads[i]->Owner().SetActive(i < friends.size());
        if (i < friends.size())
            SpriteManager::SetImage(*heads[i], HeadIcon::Get(SpriteAtlas_Name::Friend, friends[i].user_img));
    }

    // The next invitation's reward.
    const auto& conf = friendData.reward_conf;
    // The reward shown is for the first unclaimed invitation. With invite_flag 3 and invite_end
    // 10, 2 claimed gives next 3 and the friend-coin reward, 3 claimed gives next 4 and gold, and
    // 10 claimed gives next 11, which hides icon and text.
    const int next = conf.invite_receive + 1;
    engine::ui::View& rewardIcon = invite_reward_iconImage.Owner();
    engine::ui::View& rewardText = invite_reward_numText.Owner();
    if (next <= conf.invite_flag) {
        rewardIcon.SetActive(true);
        rewardText.SetActive(true);
        SpriteManager::SetImage(invite_reward_iconImage,
                                SpriteManager::GetSprite(SpriteAtlas_Name::MainMenu, "friendcoin_diamond"));
        invite_reward_numText.SetText(
            LanguageManager::Format(Localized(LanguageAreaEnum::Friend_InviteFriendsReward),
                                    ExtensionManager::GetTokenShowString(conf.lt_flag_num)));
    } else if (next > conf.invite_end) {
        rewardIcon.SetActive(false);
        rewardText.SetActive(false);
    } else {
        rewardIcon.SetActive(true);
        rewardText.SetActive(true);
        SpriteManager::SetImage(invite_reward_iconImage,
                                SpriteManager::GetSprite(SpriteAtlas_Name::MainMenu, "gold"));
        invite_reward_numText.SetText(
            LanguageManager::Format(Localized(LanguageAreaEnum::Friend_InviteFriendsReward),
                                    ExtensionManager::GetTokenShowString(conf.gt_flag_num)));
    }

    // Rewards earned but not yet claimed open one after the other.
    const int waiting = friendData.invite_num - conf.invite_receive;
    // Counts the rewards left after the one about to open: 5 invited and 3 claimed leaves 2
    // waiting and stores 1. It is set before the returns below, so it is also updated when nothing
    // opens, and is then negative if nothing waits.
    UIManager::inviteOkCount = waiting - 1;
    if (waiting <= 0) return;
    // Stops only the offer; everything above has already been redrawn.
    if (inviteRewardOfferHeld_) return;
    // Uses the same limits as the reward display, so the panel offers what the button promised.
    // The arguments are the reward kind, then the amount; past invite_end nothing opens.
    if (next <= conf.invite_flag)
        UIManager::ShowPanel(PanelType::FriendInviteOk, PanelType::Friend,
                             {static_cast<int>(Reward::FriendCoin), conf.lt_flag_num});
    else if (next <= conf.invite_end)
        UIManager::ShowPanel(PanelType::FriendInviteOk, PanelType::Friend,
                             {static_cast<int>(Reward::Gold), conf.gt_flag_num});
}

void Friends::OnBackButtonClick() {
    UIManager::HidePanel(Root());
}

void Friends::OnHelpButtonClick() {
    UIManager::ShowPanel(PanelType::FriendHelpPanel, PanelType::Friend, {});
}

void Friends::OnCashoutButtonClick() {
    UIManager::ShowPanel(PanelType::CashoutPanel, PanelType::Friend, {0});
}

void Friends::OnMyfriendsButtonClick() {
    UIManager::ShowPanel(PanelType::FriendList, PanelType::Friend, {});
}

void Friends::OnChangePackB() {
    cashoutButton.Owner().SetActive(true);
}

std::string Friends::InvitationLink(const std::string& inviteCode) {
    const std::string base = Server::GameServiceBase();
    // An empty result is the signal OnInviteButtonClick tests for, whether the address or the code
    // is missing.
    if (base.empty() || inviteCode.empty()) return {};
    // The code is encoded before joining the path, so a character such as '?' in it can't cut the
    // path short.
    return engine::HttpClient::BuildUrl(
        base, std::string(InvitePath) + engine::HttpClient::UrlEncode(inviteCode), {});
}

void Friends::OnInviteButtonClick() {
    // Sent before the link is checked, so a click counts even when there is nothing to share.
    GameManager::SendAdjustClickInviteButtonEvent();
    const std::string link = InvitationLink(GameManager::SaveData().inviteCode);
    if (link.empty()) {
        // Without the game service there is no link to give.
        engine::Log::Info("invitation not shared: no game service on this build");
        if (GameManager::Instance)
            GameManager::Instance->ShowTip(Localized(LanguageAreaEnum::Tip_FriendDataNotGet), 2.0f);
        return;
    }
    const std::string text = Localized(LanguageAreaEnum::Friends_Invite_Word) + " " + link;
    // A failed copy ends quietly, so the "copied" toast appears only when the text really reached
    // the clipboard.
    if (!engine::Device::CopyToClipboard(text)) return;
    if (GameManager::Instance)
        GameManager::Instance->ShowTip(Localized(LanguageAreaEnum::Tip_InviteCopied), CopiedTipSeconds);
}

}  // namespace Out_Module
