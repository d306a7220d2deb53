#pragma once

#include <memory>
#include <vector>

#include "core/AllData_FriendData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "online/FriendItem.h"
#include "online/OnlineState.h"
#include "ui/ILanguage.h"
#include "ui/IUIMessage.h"
#include "ui/UIPanel.h"

namespace Out_Module {

// The player's friends in two tabs, direct (invited by the player) and indirect (invited by those), each
// sorted by the friend coins they brought in, most first.
class FriendList : public UIPanel, public IUIMessage, public ILanguage {
public:
    // The friends of each tab, refilled from the record on every show.
    static inline std::vector<AllData_FriendData_Friend>& direct_friend_list = onlineState().direct_friend_list;
    static inline std::vector<AllData_FriendData_Friend>& indirect_friend_list = onlineState().indirect_friend_list;

    explicit FriendList(engine::ui::View& root);

    void SendPanelShowArgs(PanelType fromPanelType, const std::vector<int>& args) override;
    void SendArgs(PanelType, const std::vector<int>&) override {}
    void TriggerPanelHideEvent() override {}
    void SetContent() override;

    // Splits the stored friends into the two tabs, sorts them and shows the direct tab.
    void BeforeShowAnimation(const std::vector<int>& args);
    // Shows one tab's friends.
    void SetFriendListShow(bool isDirect);
    // Higher total friend coins first: -1 when a brought more, 0 when equal, 1 otherwise.
    static int SortFunc(const AllData_FriendData_Friend& a, const AllData_FriendData_Friend& b);
    // The tab on screen.
    bool ShowingDirect() const { return showingDirect_; }

    engine::ui::Button& backButton;
    engine::ui::Button& direct_friendButton;
    engine::ui::View& direct_friend_underline;
    engine::ui::Button& indirect_friendButton;
    engine::ui::View& indirect_friend_underline;
    engine::ui::Text& list_titleText;
    engine::ui::View& single_friend_item;
    // The rows; the first is the template.
    std::vector<std::unique_ptr<FriendItem>> all_friends;
    engine::ui::View& allRect;
    engine::ui::View& bottomRect;
    engine::ui::View& viewport;
    engine::ui::Text& textTitle;
    engine::ui::Text& textClose_friend;
    engine::ui::Text& textUnfamiliar_friend;
    // Shown instead of the rows when a tab has no friends.
    engine::ui::View& emptyRect;
    engine::ui::Text& emptyText;

private:
    FriendItem& Item(std::size_t index);

    bool showingDirect_ = true;
};

}  // namespace Out_Module
