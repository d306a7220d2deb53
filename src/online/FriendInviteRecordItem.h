#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"

namespace Out_Module {

// One row of yesterday's contributors on the friends panel: avatar, star, name and the friend coins brought.
class FriendInviteRecordItem {
public:
    // The pattern of the coins brought: "+3 PT", the unit smaller.
    static constexpr const char* RewardPattern = "+{0} <size=40>{1}</size>";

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
