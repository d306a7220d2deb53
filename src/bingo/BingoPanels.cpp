/*
 * Ties the game panel's type to its controller, CardGenerate.
 */
#include "bingo/BingoPanels.h"

#include "bingo/CardGenerate.h"
#include "ui/PanelRegistry.h"

namespace Out_Module {

void RegisterBingoPanels() { PanelRegistry::Register<CardGenerate>(PanelType::GamePanel); }

}  // namespace Out_Module
