#pragma once

#include <string_view>

#include "core/Enums.h"
#include "engine/ui/Button.h"
#include "engine/ui/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "rewards/RewardsState.h"
#include "ui/ViewBinder.h"

namespace Out_Module {

class Pop_DrawBoxPanel;

// One key box: closed until a key opens it on a drawn prize.
class BoxItem : public engine::ui::Component, private ViewBinder {
public:
    // Binds the box's views (Closed, Open, Open/Icon, Open/Num); throws PanelBindError.
    explicit BoxItem(engine::ui::View& box);

    std::string_view TypeName() const override { return "BoxItem"; }

    // Closes the box; the first call also remembers the panel for every box.
    void Init(Pop_DrawBoxPanel& panel);
    // A tap: spends a key and opens the box, or offers the no-key video.
    void OnBoxClick();
    // Opens the box on a prize and pays it (gold and cash at once, anything else through the single reward panel).
    void SetReward(Reward reward, int rewardNum);
    // The no-key video was watched.
    void OnAdCallback();
    bool GetBoxOpenState() const { return hasOpen; }

    engine::ui::Button& boxButton;
    engine::ui::View& rewardGo;
    engine::ui::Image& iconImage;
    engine::ui::Text& numText;
    // The key-box panel, shared by every box.
    static inline Pop_DrawBoxPanel*& parent = rewardsState().boxItemParent;
    bool hasOpen = false;
    // The prize the box opened on (Empty while closed).
    Reward rewardType = Reward::Empty;
};

}  // namespace Out_Module
