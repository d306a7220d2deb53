#pragma once

namespace app {

// Registers the tutorial's driver command: `guide` taps inside the guide panel's hole.
void RegisterGuideDriverCommands();

}  // namespace app
