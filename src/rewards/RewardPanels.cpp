/*
 * Connects the panel types of the reward and side-game group with the controller classes behind
 * them. The one function keeps no state and makes a flat list of registrations, so showing one of
 * these panels by its PanelType depends on this list having been run.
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

// The template argument is the controller and the function argument is its key. The two names can
// differ, as with Pop_GetSingleReward under GetSingleRewardPanel, so pair them by meaning when
// adding a line. A new panel here needs its header above as well.
void RegisterRewardPanels() {
    PanelRegistry::Register<Pop_TaskPanel>(PanelType::TaskPanel);
    PanelRegistry::Register<Pop_MoneyBoxPanel>(PanelType::MoneyBoxPanel);
    PanelRegistry::Register<Pop_PigHelpPanel>(PanelType::PigHelpPanel);
    PanelRegistry::Register<Pop_DrawBoxPanel>(PanelType::DrawBoxPanel);
    PanelRegistry::Register<Pop_DrawphonePanel>(PanelType::DrawPhonePanel);
    PanelRegistry::Register<Pop_DrawPhoneHelpPanel>(PanelType::DrawPhoneHelpPanel);
    PanelRegistry::Register<Pop_GetSingleReward>(PanelType::GetSingleRewardPanel);
    PanelRegistry::Register<Pop_MoreSpinPanel>(PanelType::MoreSpinPanel);
    PanelRegistry::Register<Pop_GetMoreKeyPanel>(PanelType::GetMoreKeyPanel);
    PanelRegistry::Register<Pop_GetMoreBingoCardsPanel>(PanelType::GetMoreBingoCardsPanel);
    PanelRegistry::Register<Pop_GetSingleCashPanel>(PanelType::GetSingleCashPanel);
    PanelRegistry::Register<Pop_FirstGetExtraRewardPanel>(PanelType::FirstGetExtraRewardPanel);
    PanelRegistry::Register<Pop_WheelPanel>(PanelType::WheelPanel);
    PanelRegistry::Register<Pop_SlotsPanel>(PanelType::SlotsPanel);
}

}  // namespace Out_Module
