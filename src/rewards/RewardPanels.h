#pragma once

namespace Out_Module {

// Registers the controllers of the reward panels and side games with the panel registry.
void RegisterRewardPanels();

}  // namespace Out_Module
