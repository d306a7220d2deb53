/*
 * Enters the dice board on the base layer and its menu bar on the menu layer, each with the
 * controller class that runs it.
 */
#include "dice/DicePanels.h"

#include "dice/Mini_DicePanel.h"
#include "dice/Mini_MenuPanel.h"
#include "ui/PanelRegistry.h"

namespace Out_Module {

void RegisterDicePanels() {
    PanelRegistry::Register({
        {PanelType::Mini_Dice, "Mini/BasePanel/Mini_Dice", PanelLayer::Base, "zMini_Dice", ControllerOf<Mini_DicePanel>()},
        {PanelType::Mini_Menu, "Mini/Mini_Menu", PanelLayer::Menu, "MainMenu", ControllerOf<Mini_MenuPanel>()},
    });
}

}  // namespace Out_Module
