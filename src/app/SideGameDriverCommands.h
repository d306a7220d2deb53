#pragma once

namespace app {

// Registers the driver commands that set up the side games: `open`, `grant` and `pack`.
void RegisterSideGameDriverCommands();

}  // namespace app
