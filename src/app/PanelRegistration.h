#pragma once

namespace app {

// Registers the controller of every panel the game has, once, before the first panel is shown.
void RegisterGamePanels();

}  // namespace app
