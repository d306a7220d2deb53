/*
 * Ties each reward panel's type to what is needed to bring it up: its view path, its layer, a
 * group string and the controller to attach. The table goes to the panel registry in one call, and
 * each row stands for itself, so the order of the rows carries no meaning here.
 */
#include "rewards/RewardPanels.h"

#include "rewards/Pop_DrawBoxPanel.h"
#include "rewards/Pop_DrawPhoneHelpPanel.h"
#include "rewards/Pop_DrawphonePanel.h"
#include "rewards/Pop_FirstGetExtraRewardPanel.h"
#include "rewards/Pop_GetMoreBingoCardsPanel.h"
#include "rewards/Pop_GetMoreKeyPanel.h"
#include "rewards/Pop_GetSingleCashPanel.h"
#include "rewards/Pop_GetSingleReward.h"
#include "rewards/Pop_MoneyBoxPanel.h"
#include "rewards/Pop_MoreSpinPanel.h"
#include "rewards/Pop_PigHelpPanel.h"
#include "rewards/Pop_SlotsPanel.h"
#include "rewards/Pop_TaskPanel.h"
#include "rewards/Pop_WheelPanel.h"
#include "ui/PanelRegistry.h"

namespace Out_Module {

// The driver commands look controllers up by type, such as Pop_WheelPanel under
// PanelType::WheelPanel, so a row's controller class must stay in step with those lookups.
void RegisterRewardPanels() {
    // Each path is "PopPanel/" plus the enumerator's name, but the class names do not all follow
    // it: DrawPhonePanel has Pop_DrawphonePanel and GetSingleRewardPanel has Pop_GetSingleReward.
    // The fourth field may repeat: five panels share "GetSingleReward", so it cannot serve as a
    // key for one panel.
    PanelRegistry::Register({
        {PanelType::TaskPanel, "PopPanel/TaskPanel", PanelLayer::Pop, "Task", ControllerOf<Pop_TaskPanel>()},
        {PanelType::MoneyBoxPanel, "PopPanel/MoneyBoxPanel", PanelLayer::Pop, "MoneyBox", ControllerOf<Pop_MoneyBoxPanel>()},
        {PanelType::PigHelpPanel, "PopPanel/PigHelpPanel", PanelLayer::Pop, "MoneyBox", ControllerOf<Pop_PigHelpPanel>()},
        {PanelType::DrawBoxPanel, "PopPanel/DrawBoxPanel", PanelLayer::Pop, "DrawBox", ControllerOf<Pop_DrawBoxPanel>()},
        {PanelType::DrawPhonePanel, "PopPanel/DrawPhonePanel", PanelLayer::Pop, "DrawPhone", ControllerOf<Pop_DrawphonePanel>()},
        {PanelType::DrawPhoneHelpPanel, "PopPanel/DrawPhoneHelpPanel", PanelLayer::Pop, "DrawPhone", ControllerOf<Pop_DrawPhoneHelpPanel>()},
        {PanelType::GetSingleRewardPanel, "PopPanel/GetSingleRewardPanel", PanelLayer::Pop, "GetSingleReward", ControllerOf<Pop_GetSingleReward>()},
        {PanelType::MoreSpinPanel, "PopPanel/MoreSpinPanel", PanelLayer::Pop, "GetSingleReward", ControllerOf<Pop_MoreSpinPanel>()},
        {PanelType::GetMoreKeyPanel, "PopPanel/GetMoreKeyPanel", PanelLayer::Pop, "GetSingleReward", ControllerOf<Pop_GetMoreKeyPanel>()},
        {PanelType::GetMoreBingoCardsPanel, "PopPanel/GetMoreBingoCardsPanel", PanelLayer::Pop, "GetSingleReward", ControllerOf<Pop_GetMoreBingoCardsPanel>()},
        {PanelType::GetSingleCashPanel, "PopPanel/GetSingleCashPanel", PanelLayer::Pop, "GetSingleReward", ControllerOf<Pop_GetSingleCashPanel>()},
        {PanelType::FirstGetExtraRewardPanel, "PopPanel/FirstGetExtraRewardPanel", PanelLayer::Pop, "FirstGetExtraReward", ControllerOf<Pop_FirstGetExtraRewardPanel>()},
        {PanelType::WheelPanel, "PopPanel/WheelPanel", PanelLayer::Pop, "Wheel", ControllerOf<Pop_WheelPanel>()},
        {PanelType::SlotsPanel, "PopPanel/SlotsPanel", PanelLayer::Pop, "Slots", ControllerOf<Pop_SlotsPanel>()},
    });
}

}  // namespace Out_Module
