#pragma once

#include <string>
#include <string_view>

#include "core/Enums.h"
#include "engine/ui/Button.h"
#include "engine/ui/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "ui/ViewBinder.h"

namespace Out_Module {

// One row of the task panel: a task's description, reward and progress, and its claim button.
class TaskItem : public engine::ui::Component, private ViewBinder {
public:
    // Binds the row's views (Description, Reward/Icon, Reward/Num, Claim, Claim/Text); throws PanelBindError.
    explicit TaskItem(engine::ui::View& row);

    std::string_view TypeName() const override { return "TaskItem"; }

    // Fills the row with one task.
    void Init(const std::string& description, int taskId, Reward reward, int rewardAmount, int multiple,
              int current, int target, bool hasGetReward);
    // Claims the reward: hands it to the slots or single reward panel and marks the task claimed.
    void OnCompleteButtonClick();

    // The gold icon for an amount: "Gold_1" below 2000, "Gold_3" from 3000, else "Gold_2".
    static std::string GoldIconName(int amount);

    engine::ui::Text& descriptionText;
    engine::ui::Image& rewardImage;
    engine::ui::Text& reward_numText;
    engine::ui::Button& completeButton;
    engine::ui::Text& progressText;
    int task_id = -1;
    Reward rewardType = Reward::Empty;
    int rewardNum = 0;
    int rewardMultiple = 0;

private:
    // The button looks pressable only while it takes clicks.
    void SetClaimable(bool claimable);
};

}  // namespace Out_Module
