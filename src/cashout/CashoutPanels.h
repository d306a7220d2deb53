#pragma once

namespace Out_Module {

// Registers the cash-out screen, its task, help and giveaways-lock panels with the panel registry.
void RegisterCashoutPanels();

}  // namespace Out_Module
