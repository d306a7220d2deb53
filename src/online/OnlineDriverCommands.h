#pragma once

namespace Out_Module {

// Registers `type PANEL.field TEXT` (types into a text box and ends the edit).
void RegisterOnlineDriverCommands();

}  // namespace Out_Module
