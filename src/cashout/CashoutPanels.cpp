/*
 * Gives the panel registry one row for each of four cash-out panels, pairing a panel type and view
 * path with the controller class that runs it.
 */
#include "cashout/CashoutPanels.h"

#include "cashout/Pop_CashoutHelpPanel.h"
#include "cashout/Pop_CashoutPanel.h"
#include "cashout/Pop_EnterCasoutTaskPanel.h"
#include "cashout/Pop_LockGiveawaysPanel.h"
#include "ui/PanelRegistry.h"

namespace Out_Module {

void RegisterCashoutPanels() {
    // The cash-out and help panels share the name "Cashout"; the task and lock panels share
    // "EnterCashoutTask". All four rows use the Pop layer.
    PanelRegistry::Register({
        {PanelType::CashoutPanel, "PopPanel/CashoutPanel", PanelLayer::Pop, "Cashout", ControllerOf<Pop_CashoutPanel>()},
        {PanelType::EnterCashoutTaskPanel, "PopPanel/EnterCashoutTaskPanel", PanelLayer::Pop, "EnterCashoutTask", ControllerOf<Pop_EnterCasoutTaskPanel>()},
        {PanelType::CashoutHelpPanel, "PopPanel/CashoutHelpPanel", PanelLayer::Pop, "Cashout", ControllerOf<Pop_CashoutHelpPanel>()},
        {PanelType::LockGiveawaysPanel, "PopPanel/LockGiveawaysPanel", PanelLayer::Pop, "EnterCashoutTask", ControllerOf<Pop_LockGiveawaysPanel>()},
    });
}

}  // namespace Out_Module
