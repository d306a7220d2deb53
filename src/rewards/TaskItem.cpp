/*
 * Shows one task and turns a press on its button into a prize panel. Init stores the task's id and
 * reward beside filling the views, and the click handler reads those stored values, so Init must
 * run before the button can be pressed; it may run again to show another task or fresh progress.
 */
#include "rewards/TaskItem.h"

#include "core/GameManager.h"
#include "core/ExtensionManager.h"
#include "engine/EnumNames.h"
#include "rewards/PanelTexts.h"
#include "ui/ButtonClickEvents.h"
#include "ui/SpriteManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

TaskItem::TaskItem(engine::ui::View& row)
    : ViewBinder(PanelType::TaskPanel, row, ErrorPath::BelowRow),
      VX_BIND(descriptionText, "Description"),
      VX_BIND(rewardImage, "Reward/Icon"),
      VX_BIND(reward_numText, "Reward/Num"),
      VX_BIND(completeButton, "Claim"),
      VX_BIND(progressText, "Claim/Text") {
    // The handler captures this row's address, so the row must outlive the button's use of it.
    ButtonClickEvents::AddClickEvent(completeButton, [this] { OnCompleteButtonClick(); });
}

// For example 1999 gives "Gold_1", 2000 and 2999 fail both tests and give "Gold_2", and 3000 gives
// "Gold_3".
std::string TaskItem::GoldIconName(int amount) {
    if (amount < 2000) return "Gold_1";
    if (amount >= 3000) return "Gold_3";
    return "Gold_2";
}

void TaskItem::Init(const std::string& description, int taskId, Reward reward, int rewardAmount, int multiple,
                    int current, int target, bool hasGetReward) {
    task_id = taskId;
    rewardType = reward;
    rewardNum = rewardAmount;
    rewardMultiple = multiple;
    descriptionText.SetText(description);

    const std::string icon = reward == Reward::Gold ? GoldIconName(rewardAmount) : std::string(engine::EnumName(reward));
    SpriteManager::SetImage(rewardImage, SpriteManager::GetSprite(SpriteAtlas_Name::Task, icon));

    reward_numText.SetText(reward == Reward::Cash ? "+" + MoneyText(rewardAmount, false)
                                                  : "+" + ExtensionManager::GetTokenShowString(rewardAmount));

    // Reaching the target exactly is enough: 5 of 5 is claimable, 4 of 5 is not, and a claimed
    // task never is.
    SetClaimable(current >= target && !hasGetReward);
    // The claimed test comes first, so a claimed task reads as claimed whatever its progress
    // numbers say.
    if (hasGetReward)
        progressText.SetText(Localized(LanguageAreaEnum::CLAIMED));
    else if (current < target)
        progressText.SetText(ExtensionManager::GetTokenShowString(current) + "/" + ExtensionManager::GetTokenShowString(target));
    else
        progressText.SetText(Localized(LanguageAreaEnum::CLAIM));
}

void TaskItem::OnCompleteButtonClick() {
    // The button is switched off before a panel is opened, so a second press cannot claim the same
    // reward again.
    SetClaimable(false);
    // The literal caption until the next showing brings the localised one back.
    progressText.SetText("CLAIMED");
    // These three kinds go to the slots panel with their multiple as a third argument; for the
    // other kinds the stored multiple is not used.
    if (rewardType == Reward::Gold || rewardType == Reward::Cash || rewardType == Reward::PlayBingoTicket)
        UIManager::ShowPanel(PanelType::SlotsPanel, PanelType::TaskPanel,
                             {static_cast<int>(rewardType), rewardNum, rewardMultiple});
    else
        UIManager::ShowPanel(PanelType::GetSingleRewardPanel, PanelType::TaskPanel,
                             {static_cast<int>(rewardType), rewardNum});
    GameManager::FinishTask(task_id, rewardType);
}

void TaskItem::SetClaimable(bool claimable) {
    completeButton.SetInteractable(claimable);
    // The picture is optional: a button without an Image on its own view still changes whether it
    // takes clicks.
    if (auto* image = completeButton.Owner().Get<engine::ui::Image>())
        SpriteManager::SetImage(*image, SpriteManager::GetSprite(SpriteAtlas_Name::Task, claimable ? "btn_claim" : "btn_progress"));
}

}  // namespace Out_Module
