#pragma once

namespace Out_Module {

// Registers the bingo play's commands: `daub` (taps every called, closed cell) and `state` (the play as JSON).
void RegisterPlayDriverCommands();

}  // namespace Out_Module
