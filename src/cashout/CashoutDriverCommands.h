#pragma once

namespace Out_Module {

// Registers the toast's command: `tip` (whether it shows, and its text).
void RegisterCashoutDriverCommands();

}  // namespace Out_Module
