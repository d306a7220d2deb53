#pragma once

namespace Out_Module {

// Registers the controllers of the bingo play's panels (the game panel).
void RegisterBingoPanels();

}  // namespace Out_Module
