/*
 * Ties four cash-out panel types to their classes, so that the registry can find each class by its
 * PanelType.
 */
#include "cashout/CashoutPanels.h"

#include "cashout/Pop_CashoutHelpPanel.h"
#include "cashout/Pop_CashoutPanel.h"
#include "cashout/Pop_EnterCasoutTaskPanel.h"
#include "cashout/Pop_LockGiveawaysPanel.h"
#include "ui/PanelRegistry.h"

namespace Out_Module {

// Has to run before one of these panels is requested by type.
void RegisterCashoutPanels() {
    PanelRegistry::Register<Pop_CashoutPanel>(PanelType::CashoutPanel);
    PanelRegistry::Register<Pop_EnterCasoutTaskPanel>(PanelType::EnterCashoutTaskPanel);
    PanelRegistry::Register<Pop_CashoutHelpPanel>(PanelType::CashoutHelpPanel);
    PanelRegistry::Register<Pop_LockGiveawaysPanel>(PanelType::LockGiveawaysPanel);
}

}  // namespace Out_Module
