#pragma once

namespace Out_Module {

// Registers the controllers of the main screens (loading, main menu, main panel, guide, game over, back to
// main, help) with the panel registry; the app calls it once at start-up, before the first panel is shown.
void RegisterScreenPanels();

}  // namespace Out_Module
