#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ViewBinder.h"

namespace Out_Module {

// One row of yesterday's contributors on the friends panel: avatar, star, name and the friend coins brought.
class FriendInviteRecordItem : private ViewBinder {
public:
    // The pattern of the coins brought: "+3 PT", the unit smaller.
    static constexpr const char* RewardPattern = "+{0} <size=40>{1}</size>";

    // Binds the row's views (Head, Head/Star, NameClip/Name, Id, Reward); throws PanelBindError naming the
    // friends panel.
    explicit FriendInviteRecordItem(engine::ui::View& row);

    void Init(int head_icon_id, const std::string& name, int rewardPtNum, int distance);

    engine::ui::View& Row() const { return *row_; }

    engine::ui::Image& head_iconImage;
    engine::ui::Image& starImage;
    engine::ui::Text& nameText;
    engine::ui::Text& idText;
    engine::ui::Text& reward_pt_numText;

private:
    engine::ui::View* row_;
};

}  // namespace Out_Module
