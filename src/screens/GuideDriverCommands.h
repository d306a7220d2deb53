#pragma once

namespace Out_Module {

// Registers the tutorial's driver command: `guide` taps inside the guide panel's hole.
void RegisterGuideDriverCommands();

}  // namespace Out_Module
