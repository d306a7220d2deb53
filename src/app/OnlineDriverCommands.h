#pragma once

namespace app {

// Registers `type PANEL.field TEXT` (types into a text box and ends the edit) and `settle [SECONDS]` (runs
// frames in real time until no web request of the game is out any more).
void RegisterOnlineDriverCommands();

}  // namespace app
