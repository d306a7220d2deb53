/*
 * Ties the game panel's type, prefab path and layer to the CardGenerate controller in
 * PanelRegistry.
 */
#include "bingo/BingoPanels.h"

#include "bingo/CardGenerate.h"
#include "ui/PanelRegistry.h"

namespace Out_Module {

void RegisterBingoPanels() {
    PanelRegistry::Register({
        {PanelType::GamePanel, "BasePanel/GamePanel", PanelLayer::Base, "Game", ControllerOf<CardGenerate>()},
    });
}

}  // namespace Out_Module
