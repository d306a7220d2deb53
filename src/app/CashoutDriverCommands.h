#pragma once

namespace app {

// Registers the toast's command: `tip` (whether it shows, and its text).
void RegisterCashoutDriverCommands();

}  // namespace app
