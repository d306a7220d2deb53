/*
 * Links the dice board and its menu bar to the panel types the registry knows them by.
 */
#include "dice/DicePanels.h"

#include "dice/Mini_DicePanel.h"
#include "dice/Mini_MenuPanel.h"
#include "ui/PanelRegistry.h"

namespace Out_Module {

void RegisterDicePanels() {
    PanelRegistry::Register<Mini_DicePanel>(PanelType::Mini_Dice);
    PanelRegistry::Register<Mini_MenuPanel>(PanelType::Mini_Menu);
}

}  // namespace Out_Module
