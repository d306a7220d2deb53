#pragma once

namespace Out_Module {

// Registers the dice board's command: `dice` (the stored cells, the token's place, whether it moves).
void RegisterDiceDriverCommands();

}  // namespace Out_Module
