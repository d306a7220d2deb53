/*
 * Decides which panel a request really opens, asking for the unlock state only once the panel and
 * argument checks have passed.
 */
#include "ui/CashoutRule.h"

#include "core/GameManager.h"
#include "ui/UIManager.h"

namespace Out_Module {

PanelType CashoutRule::PanelToShow(PanelType panelType, const std::vector<int>& args) {
    // The empty check must come before args[0] is read.
    if (panelType == PanelType::CashoutPanel && !args.empty() && args[0] == 1 && !Unlocked())
        return PanelType::EnterCashoutTaskPanel;
    return panelType;
}

bool CashoutRule::Unlocked() {
    return UIManager::cashoutUnlocked_ ? UIManager::cashoutUnlocked_() : GameManager::SaveData().hasUnlockCashout;
}

}  // namespace Out_Module
