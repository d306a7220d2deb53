/*
 * Shows the stored friends in two tabs that share one growing pool of rows. Each show goes from
 * SendPanelShowArgs to BeforeShowAnimation, which rebuilds and sorts both lists from the save data
 * and then calls SetFriendListShow. The tab buttons call SetFriendListShow directly, so switching
 * tabs redraws from those lists without reading the save data again. Rows a shorter list doesn't
 * need are hidden and kept for later.
 */
#include "online/FriendList.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "engine/ui/ScrollView.h"
#include "ui/ButtonClickEvents.h"
#include "ui/LanguageManager.h"
#include "ui/UIManager.h"

namespace Out_Module {
namespace {

const std::string& Localized(LanguageAreaEnum key) {
    return LanguageManager::GetMultiLanguageByArea(key);
}

}  // namespace

FriendList::FriendList(engine::ui::View& root)
    : UIPanel(PanelType::FriendList, root),
      VX_BIND(backButton, "All/Top/Back"),
      VX_BIND(direct_friendButton, "All/Tabs/Direct"),
      VX_BIND(direct_friend_underline, "All/Tabs/Direct/Underline"),
      VX_BIND(indirect_friendButton, "All/Tabs/Indirect"),
      VX_BIND(indirect_friend_underline, "All/Tabs/Indirect/Underline"),
      VX_BIND(list_titleText, "All/ListTitle"),
      VX_BIND(single_friend_item, "All/Viewport/Content/Item"),
      VX_BIND(allRect, "All"),
      VX_BIND(bottomRect, "All/Bottom"),
      VX_BIND(viewport, "All/Viewport"),
      VX_BIND(textTitle, "All/Top/Title"),
      VX_BIND(textClose_friend, "All/Tabs/Direct/Text"),
      VX_BIND(textUnfamiliar_friend, "All/Tabs/Indirect/Text"),
      VX_BIND(emptyRect, "All/Empty"),
      VX_BIND(emptyText, "All/Empty/Text") {
    ButtonClickEvents::AddClickEvent(backButton, [this] { UIManager::HidePanel(Root()); });
    ButtonClickEvents::AddClickEvent(direct_friendButton, [this] { SetFriendListShow(true); });
    ButtonClickEvents::AddClickEvent(indirect_friendButton, [this] { SetFriendListShow(false); });
    // The template is also row 0, so the first friend needs no clone and Item starts cloning at
    // index 1.
    all_friends.push_back(std::make_unique<FriendItem>(single_friend_item));
    RegisterField("all_friends[0]", single_friend_item);
    single_friend_item.SetActive(false);
    // A tall screen gives the top bar room below the status bar.
    if (GameManager::ExpandCoe > 1.0f)
        allRect.SetOffsetMax(allRect.OffsetMax() - engine::ui::Vec2{0, GameManager::TopMoveDownOffset});
}

void FriendList::SetContent() {
    textTitle.SetText(Localized(LanguageAreaEnum::FriendList_MyFriend));
    textClose_friend.SetText(Localized(LanguageAreaEnum::FriendList_CloseFriends));
    textUnfamiliar_friend.SetText(Localized(LanguageAreaEnum::FriendList_UnfamiliarFriends));
}

void FriendList::SendPanelShowArgs(PanelType, const std::vector<int>& args) {
    BeforeShowAnimation(args);
}

int FriendList::SortFunc(const AllData_FriendData_Friend& a, const AllData_FriendData_Friend& b) {
    if (a.sum_coin > b.sum_coin) return -1;
    if (a.sum_coin == b.sum_coin) return 0;
    return 1;
}

void FriendList::BeforeShowAnimation(const std::vector<int>&) {
    // These lists live in the shared online state, not in the panel, so without clearing them
    // every show would add the same friends again.
    direct_friend_list.clear();
    indirect_friend_list.clear();
    for (const auto& f : GameManager::SaveData().friendData.two_user_list)
        (f.distance == 1 ? direct_friend_list : indirect_friend_list).push_back(f);
    // A strict "less than" as the sort requires: equal sums give 0, hence false both ways. Being
    // stable, the sort then keeps stored order, so sums 5, 9, 5 become 9, the first 5, the second
    // 5.
    const auto before = [](const AllData_FriendData_Friend& a, const AllData_FriendData_Friend& b) {
        return SortFunc(a, b) < 0;
    };
    std::stable_sort(direct_friend_list.begin(), direct_friend_list.end(), before);
    std::stable_sort(indirect_friend_list.begin(), indirect_friend_list.end(), before);
    // Opens on the direct tab even if the other one was showing last time.
    SetFriendListShow(true);
}

// Adds rows until the index exists: with one row, index 3 creates rows 1, 2 and 3. The returned
// reference survives later growth because the vector holds pointers, not the items themselves.
FriendItem& FriendList::Item(std::size_t index) {
    while (all_friends.size() <= index) {
        engine::ui::View& row = single_friend_item.CloneUnder(*single_friend_item.Parent());
        // The name uses the size before push_back, so it matches the index the new row is about to
        // get.
        RegisterField("all_friends[" + std::to_string(all_friends.size()) + "]", row);
        all_friends.push_back(std::make_unique<FriendItem>(row));
    }
    return *all_friends[index];
}

void FriendList::SetFriendListShow(bool isDirect) {
    showingDirect_ = isDirect;
    direct_friend_underline.SetActive(isDirect);
    indirect_friend_underline.SetActive(!isDirect);
    list_titleText.SetText(Localized(isDirect ? LanguageAreaEnum::FriendList_CloseFriendsTitle
                                              : LanguageAreaEnum::FriendList_UnfamiliarFriendsTitle));
    const auto& list = isDirect ? direct_friend_list : indirect_friend_list;
    emptyRect.SetActive(list.empty());
    emptyText.SetText(Localized(isDirect ? LanguageAreaEnum::FriendList_EmptyDirect
                                         : LanguageAreaEnum::FriendList_EmptyIndirect));
    // Hides what the previous list left over: with five rows and two friends, rows 2 to 4 go. An
    // empty list hides them all.
    for (std::size_t i = list.size(); i < all_friends.size(); ++i) all_friends[i]->Row().SetActive(false);
    static const std::string kNoDate;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& f = list[i];
        FriendItem& item = Item(i);
        item.Row().SetActive(true);
        // The cast drops any fraction from the number shown, while the sort above compared the
        // full sum_coin.
        item.Init(f.user_img, f.distance, f.user_name, kNoDate, f.user_level, static_cast<int>(f.sum_coin));
    }
    // Each tab opens at its top (the content hangs from the viewport's top edge).
    if (auto* scroll = viewport.Get<engine::ui::ScrollView>(); scroll && scroll->Content())
        scroll->Content()->SetAnchoredPosition({scroll->Content()->AnchoredPosition().x, 0});
}

}  // namespace Out_Module
