#pragma once

namespace app {

// Registers `settle [SECONDS]`: runs frames in real time until no web request of the game is out any more.
void RegisterOnlineDriverCommands();

}  // namespace app
