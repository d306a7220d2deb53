#pragma once

namespace Out_Module {

// Registers the driver commands that set up the side games: `open`, `grant` and `pack`.
void RegisterSideGameDriverCommands();

}  // namespace Out_Module
