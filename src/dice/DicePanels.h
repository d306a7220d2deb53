#pragma once

namespace Out_Module {

// Registers the dice board and its menu bar with the panel registry.
void RegisterDicePanels();

}  // namespace Out_Module
